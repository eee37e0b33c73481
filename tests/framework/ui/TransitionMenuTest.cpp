/*
 * Checks the exchange between a menu's owner, which calls TransitionIn and later
 * AllowTransitionOut, and the menu's animation, which answers through the Send reports. A report
 * runs the callback the owner left for it, and a repeated report logs an error in place of a
 * second call. The order matters: the menu must be showing before it can be allowed out, and that
 * permission supplies the callbacks for the last two reports. Callbacks write to the fixture's
 * shared trace, so a test can compare a whole sequence at once. The last test lets a loaded
 * scene's clips make the reports.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/ui/TransitionMenu.h"
#include "framework/ui/content/HeadlessLoadingMenu.h"
#include "tests/framework/ui/UiFixture.h"

using namespace UiTest;
using QuorvexVR::Application::UI::TransitionMenu;

namespace {

class TransitionMenuTest : public UiWorld {
protected:
    // The listener is assigned before OnCreate runs, which is expected to leave it disabled until
    // the menu is shown. The log is cleared last so that error counts cover only the test body.
    TransitionMenuTest() {
        Engine::GameObject& object = world.CreateGameObject("Menu");
        listener = &object.AddComponent<Engine::AudioListener>();
        menu = &object.AddComponent<TransitionMenu>();
        menu->audioListener.Reset(listener);
        menu->OnCreate();  // a menu built with its scene runs this before the listener activates
        Engine::Log::Clear();
    }
    // Gives a callback that adds the text to the trace when it is run, not when Note is called.
    // The text is captured by value, so the callback can outlive the argument.
    TransitionMenu::Action Note(std::string what) {
        return [this, what] { trace.push_back(what); };
    }

    Engine::AudioListener* listener = nullptr;
    TransitionMenu* menu = nullptr;
};

TEST_F(TransitionMenuTest, FourStepsEachCallTheirCallbackOnceInOrder) {
    EXPECT_FALSE(listener->Enabled());
    menu->TransitionIn(Note("in"));
    EXPECT_TRUE(menu->Showing());
    EXPECT_TRUE(listener->Enabled());
    EXPECT_TRUE(menu->WaitingToTransitionIn());
    menu->SendFinishedTransitionIn();
    menu->AllowTransitionOut(Note("started"), Note("finished"));
    EXPECT_TRUE(menu->CanTransitionOut());
    EXPECT_TRUE(menu->WaitingToStartTransitionOut());
    menu->SendStartedTransitionOut();
    menu->SendFinishedTransitionOut();
    EXPECT_EQ(trace, (std::vector<std::string>{"in", "started", "finished"}));
    EXPECT_TRUE(Errors().empty());
    EXPECT_FALSE(menu->WaitingToTransitionIn() || menu->WaitingToStartTransitionOut() ||
                 menu->WaitingToFinishTransitionOut());
}

TEST_F(TransitionMenuTest, SecondReportOfAStepLogsAndNeverCallsTheOwnerTwice) {
    enum class Step { FinishedIn, StartedOut, FinishedOut };
    struct Case {
        Step step;
        const char* error;
    };
    const Case cases[] = {
        {Step::FinishedIn, "Already reported finishedOpening"},
        {Step::StartedOut, "Already reported willBeginTurningOff"},
        {Step::FinishedOut, "Already reported finishedClosing"},
    };
    const auto report = [this](Step step) {
        switch (step) {
            case Step::FinishedIn: menu->SendFinishedTransitionIn(); break;
            case Step::StartedOut: menu->SendStartedTransitionOut(); break;
            case Step::FinishedOut: menu->SendFinishedTransitionOut(); break;
        }
    };
    menu->TransitionIn(Note("in"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // Permission is given just before the second step because it carries the callbacks for
        // both remaining steps; the third row relies on the "finished" one passed here.
        if (c.step == Step::StartedOut) menu->AllowTransitionOut(Note("started"), Note("finished"));
        report(c.step);
        report(c.step);
        // Of the two reports, the first must be silent and the second must log, hence exactly one
        // line.
        EXPECT_EQ(Engine::Log::Count(c.error), 1u);
    }
    EXPECT_EQ(trace, (std::vector<std::string>{"in", "started", "finished"}));
}

TEST_F(TransitionMenuTest, ReportMadeFromInsideItsOwnCallbackFindsNothingPending) {
    int calls = 0;
    // The callback has to be cleared before it is run. If it were still pending, the inner report
    // would call it again and recurse; instead the outer report runs it once and the inner one
    // only logs.
    menu->TransitionIn([&] {
        ++calls;
        menu->SendFinishedTransitionIn();
    });
    menu->SendFinishedTransitionIn();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Engine::Log::Count("Already reported finishedOpening"), 1u);
}

TEST_F(TransitionMenuTest, MisusedOwnerCallsLogAndKeepTheFirstCallbacks) {
    // A refused call must not store its callbacks either: "early started" and "early finished" are
    // absent from the final trace.
    menu->AllowTransitionOut(Note("early started"), Note("early finished"));
    EXPECT_TRUE(Engine::Log::Contains("The TransitionMenu is not Showing yet."));
    EXPECT_FALSE(menu->CanTransitionOut());

    menu->TransitionIn(Note("first in"));
    menu->TransitionIn(Note("second in"));
    EXPECT_TRUE(Engine::Log::Contains("The TransitionMenu is already Showing."));
    menu->SendFinishedTransitionIn();

    menu->AllowTransitionOut(Note("started"), Note("finished"));
    menu->AllowTransitionOut(Note("other started"), Note("other finished"));
    EXPECT_TRUE(Engine::Log::Contains("The TransitionMenu has already been told it can transition out."));
    menu->SendStartedTransitionOut();
    menu->SendFinishedTransitionOut();
    EXPECT_EQ(trace, (std::vector<std::string>{"first in", "started", "finished"}));
}

TEST_F(TransitionMenuTest, ReportsCanBeMadeByNameAsClipEventsDo) {
    menu->TransitionIn(Note("in"));
    EXPECT_TRUE(menu->CallNamed("SendFinishedTransitionIn"));
    EXPECT_FALSE(menu->CallNamed("SendSomethingElse"));
    EXPECT_EQ(trace, (std::vector<std::string>{"in"}));
}

// The "LoadGame" scene's menu: its fade clips make every report, once, with the background faded in
// when it reports in and faded out when it reports out.
TEST_F(TransitionMenuTest, LoadingSceneMenuReportsFromItsClipsThroughTheEngine) {
    auto load = world.GetSceneManager().LoadSceneAsync("LoadGame");
    ASSERT_TRUE(world.RunUntil([&] { return load->IsDone(); }, 30));
    auto* loading = world.FindObjectOfType<QuorvexVR::Application::UI::Content::HeadlessLoadingMenu>();
    ASSERT_NE(loading, nullptr);
    auto* background = loading->GetGameObject().GetTransform().Find("Background")->GetGameObject().GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(background, nullptr);
    EXPECT_FLOAT_EQ(background->alpha, 0.0f);

    // -1 lies outside the alpha range, so the later check cannot pass by accident on a value the
    // callback never wrote.
    float alphaWhenIn = -1.0f;
    loading->TransitionIn([&] {
        alphaWhenIn = background->alpha;
        trace.push_back("in");
    });
    ASSERT_TRUE(world.RunUntil([&] { return !trace.empty(); }, 120));
    EXPECT_FLOAT_EQ(alphaWhenIn, 1.0f);
    world.RunFrames(30);  // shown: nothing more until allowed out

    float alphaWhenOut = -1.0f;
    loading->AllowTransitionOut(Note("started"), [&] {
        alphaWhenOut = background->alpha;
        trace.push_back("finished");
    });
    ASSERT_TRUE(world.RunUntil([&] { return trace.size() == 3; }, 120));
    // A further 60 frames give a clip the chance to report twice, which would show up as an extra
    // trace entry or a logged error.
    world.RunFrames(60);
    EXPECT_EQ(trace, (std::vector<std::string>{"in", "started", "finished"}));
    EXPECT_FLOAT_EQ(alphaWhenOut, 0.0f);
    EXPECT_TRUE(Errors().empty());
    EXPECT_FALSE(loading->Showing());
}

}  // namespace
