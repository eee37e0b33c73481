/*
 * Exercises the loading status with no level behind it, by turning callbacks and events into lines
 * of a trace and comparing the result with the expected order. Show asks for a loading scene and
 * records when its menu is in; AllowClose lets it go and records when the scene has gone, with the
 * two turning-off events falling in between. Each of these lines also notes a state at that
 * instant, such as whether the scene is still loaded. Other tests make requests at the wrong time
 * or after disposal and check that the trace does not grow.
 */
#include <gtest/gtest.h>

#include <memory>

#include <fmt/format.h>

#include "framework/ui/LoadingStatus.h"
#include "framework/ui/TransitionMenu.h"
#include "tests/framework/ui/UiFixture.h"

using namespace UiTest;
using QuorvexVR::Application::Scenes::LoadingType;
using QuorvexVR::Application::UI::Loading::LoadingStatus;

namespace {

const char* YesNo(bool yes) { return yes ? "yes" : "no"; }

// The test plays the owner the catalogue would be: it asks for the menu, notes when it is in, lets
// it close and notes when the scene has gone, and listens to the two turning-off events.
class LoadingStatusTest : public UiWorld {
protected:
    LoadingStatusTest() : status(std::make_unique<LoadingStatus>(*application)) {
        // The scene name is read when the event is raised, not when the listener is added, so the
        // line speaks of the scene asked for last.
        status->WillBeginTurningOff += Engine::Delegate<>::Make(this, "will", [this] {
            trace.push_back(fmt::format("WillBeginTurningOff, scene loaded: {}", YesNo(SceneLoaded(scene))));
        });
        status->FinishedTurningOff += Engine::Delegate<>::Make(this, "finished", [this] {
            trace.push_back(fmt::format("FinishedTurningOff, unloading: {}", YesNo(status->IsPerformingSceneProcess())));
        });
        world.GetRegistry().Register("NoMenu", [](Engine::Scene& s) { s.CreateGameObject("Just a camera"); });
    }

    void Show(std::string name) {
        // Stored before the request, because the callbacks look the name up when they run.
        scene = std::move(name);
        status->ShowLoadingMenu(scene, [this] {
            trace.push_back(fmt::format("showing, menu: {}", YesNo(status->IsShowingMenu())));
        }, LoadingType::GameLevel);
    }
    void AllowClose() {
        status->AllowLoadingMenuToClose([this] {
            trace.push_back(fmt::format("closed, scene loaded: {}", YesNo(SceneLoaded(scene))));
        });
    }
    // Waits for a number of lines and not for their text, so a wrong line ends the wait and then
    // shows up in the comparison.
    bool RunUntilTrace(std::size_t size, int frames = 300) {
        return world.RunUntil([&] { return trace.size() >= size; }, frames);
    }

    std::unique_ptr<LoadingStatus> status;
    std::string scene;
};

TEST_F(LoadingStatusTest, ShowsTheMenuLetsItCloseAndUnloadsTheSceneInOrder) {
    EXPECT_FALSE(status->IsLoadingOrShowing());
    Show("LoadGame");
    // The status is busy from the request on, but shows a menu only once the scene is in; the wait
    // below covers the time between.
    EXPECT_TRUE(status->IsLoadingOrShowing());
    EXPECT_FALSE(status->IsShowingMenu());
    ASSERT_TRUE(RunUntilTrace(1));
    EXPECT_TRUE(status->IsShowingMenu());
    EXPECT_NE(status->CurrentTransitionMenu(), nullptr);

    AllowClose();
    // One line from showing and three from closing make four.
    ASSERT_TRUE(RunUntilTrace(4));
    const std::vector<std::string> expected{
        "showing, menu: yes",
        "WillBeginTurningOff, scene loaded: yes",
        "FinishedTurningOff, unloading: yes",  // raised without waiting for the unload
        "closed, scene loaded: no",
    };
    EXPECT_EQ(trace, expected);
    EXPECT_FALSE(status->IsLoadingOrShowing());
    EXPECT_TRUE(Errors().empty());

    // Idle again: the next loading scene comes up the same way.
    trace.clear();
    Show("LoadGame");
    ASSERT_TRUE(RunUntilTrace(1));
    EXPECT_EQ(trace.front(), "showing, menu: yes");
}

TEST_F(LoadingStatusTest, RequestWhileBusyLogsAndKeepsTheCurrentLoadingScene) {
    Show("LoadGame");
    // This request meets a scene that is still loading, the next one a menu that is already
    // showing. Both are refused, which gives two log entries.
    status->ShowLoadingMenu("Loading", [this] { trace.push_back("second"); }, LoadingType::InitialMenu);
    EXPECT_TRUE(Engine::Log::Contains("The loading scene is already loading."));
    ASSERT_TRUE(RunUntilTrace(1));
    status->ShowLoadingMenu("Loading", [this] { trace.push_back("second"); }, LoadingType::InitialMenu);
    EXPECT_EQ(Engine::Log::Count("The loading scene is already loading."), 2u);
    // Gives a request that had been queued instead of dropped time to show itself; the trace must
    // still hold its single line.
    world.RunFrames(60);
    EXPECT_EQ(trace, (std::vector<std::string>{"showing, menu: yes"}));
    EXPECT_FALSE(SceneLoaded("Loading"));
}

TEST_F(LoadingStatusTest, ClosingBeforeAnyMenuIsShowingLogsAndChangesNothing) {
    Show("LoadGame");
    // No frame has run since the request, so there is no menu yet to close.
    AllowClose();
    EXPECT_TRUE(Engine::Log::Contains("There is no loading menu showing that could close."));
    ASSERT_TRUE(RunUntilTrace(1));
    // The early permission is not remembered: the menu comes in and stays until it is allowed to
    // close again.
    world.RunFrames(60);
    EXPECT_EQ(trace, (std::vector<std::string>{"showing, menu: yes"}));
    EXPECT_TRUE(status->IsShowingMenu());
}

// Without a menu nothing would ever report and the status would refuse every later request: the
// scene is unloaded, the owner's action runs, and the level starts as if a menu had closed.
TEST_F(LoadingStatusTest, SceneWithoutAMenuIsUnloadedAndTheOwnerGoesOnWithoutOne) {
    Show("NoMenu");
    ASSERT_TRUE(RunUntilTrace(1));
    EXPECT_TRUE(Engine::Log::Contains(
        "The loading scene NoMenu has no TransitionMenu; it is unloaded and the level goes on without one."));
    // By the time the owner's action has run, the scene has been unloaded and the status is idle
    // again.
    EXPECT_FALSE(SceneLoaded("NoMenu"));
    EXPECT_FALSE(status->IsLoadingOrShowing());

    // The trace is compared without running a frame: with no scene left to unload, both events and
    // the owner's action come within the call, in the same order as with a menu.
    AllowClose();
    const std::vector<std::string> expected{
        "showing, menu: no",
        "WillBeginTurningOff, scene loaded: no",
        "FinishedTurningOff, unloading: no",
        "closed, scene loaded: no",
    };
    EXPECT_EQ(trace, expected);
    EXPECT_TRUE(Engine::Log::Contains("No loading menu is showing; the level starts without one."));

    trace.clear();
    Show("LoadGame");
    ASSERT_TRUE(RunUntilTrace(1));
    EXPECT_EQ(trace.front(), "showing, menu: yes");
}

TEST_F(LoadingStatusTest, DisposedStatusStopsItsSceneProcessAndIgnoresRequests) {
    Show("LoadGame");
    // Disposal comes in the middle of a load, and repeating it must change nothing. The callback
    // of the interrupted request does not run.
    status->Dispose();
    status->Dispose();
    world.RunFrames(60);
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(status->IsLoadingOrShowing());
    // A request after disposal is dropped without its callback, so an owner cannot rely on being
    // told.
    Show("LoadGame");
    world.RunFrames(60);
    EXPECT_TRUE(trace.empty());
}

}  // namespace
