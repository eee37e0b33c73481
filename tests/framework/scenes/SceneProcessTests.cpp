// Scene processes: the load's stages under the per-frame budget, its completion report, the unload's
// asset release, failures that still report, disposal from inside the own callback.
#include <gtest/gtest.h>

#include "engine/localization/Localize.h"
#include "engine/render/ShaderVariantCollection.h"
#include "framework/blocks/Pool.h"
#include "framework/game/ShaderVariantArray.h"
#include "framework/input/InputManager.h"
#include "framework/scenes/DoLocalize.h"
#include "framework/scenes/DoLocalizeGoogleDaydream.h"
#include "framework/scenes/DoLocalizeOculusRift.h"
#include "framework/scenes/SceneLoadingProcess.h"
#include "framework/scenes/SceneUnloadingProcess.h"
#include "framework/scenes/SetupSceneTask.h"
#include "tests/framework/app/FrameworkFixture.h"

namespace FrameworkTest {
namespace {

using App::Scenes::LoadingType;

// A localised text whose enabling costs time on the millisecond clock: one unit of set-up work.
class CostlyLocalize final : public Engine::Localize {
public:
    // The fixture and the vector are borrowed, not owned. The vector is a local of the test, so it
    // has to outlive the last time this component can be enabled.
    CostlyLocalize(FrameworkFixture* fixture, std::int64_t cost, std::vector<std::uint64_t>* enabledInFrame)
        : fixture(fixture), cost(cost), enabledInFrame(enabledInFrame) {}
    // Spending time here moves the clock while the set-up is inside its slice, which is what uses
    // up the budget. The frame number recorded afterwards lets a test count how many texts shared
    // one frame.
    void OnActivate() override {
        Engine::Localize::OnActivate();
        fixture->Spend(cost);
        enabledInFrame->push_back(GetWorld().GetTime().frameCount);
    }

private:
    FrameworkFixture* fixture;
    std::int64_t cost;
    std::vector<std::uint64_t>* enabledInFrame;
};

class SceneProcessTest : public FrameworkFixture {
protected:
    void SetUp() override {
        // The catalogue is not needed: no default level, and the first scene only.
        Build({.games = 1, .withUI = false});
        // One frame runs before the test body starts, so the processes created by the tests begin
        // on an application that has already stepped once.
        world.Step();
        // Lines logged while building would otherwise show up in tests that expect an empty error
        // log.
        Engine::Log::Clear();
    }

    // Builds a loading process whose two callbacks write to the trace, with a null scene written
    // as "none", so a test can check both their order and their argument. The true after the name
    // makes the loaded scene the active one. Passing false, as the completion test does, leaves
    // the active scene as it was.
    std::shared_ptr<App::Scenes::SceneLoadingProcess> Load(const std::string& name, LoadingType type,
                                                           const App::Game::ShaderVariantArray* packs = nullptr) {
        return std::make_shared<App::Scenes::SceneLoadingProcess>(
            packs, *app, name, true, [this](Engine::Scene* s) { trace.push_back("set up " + (s ? s->Name() : "none")); },
            [this](Engine::Scene* s) { trace.push_back("finished " + (s ? s->Name() : "none")); }, type);
    }
};

// How many units of 4 ms fit into the first set-up frame: the check before each unit lets the last
// one run past the budget.
struct BudgetCase {
    LoadingType type;
    std::size_t firstFrame;
};

class SetUpBudgetTest : public SceneProcessTest, public ::testing::WithParamInterface<BudgetCase> {};

// The scene holds more work than any of the budgets allows in one frame, so the set-up has to
// split it. The number of texts sharing the first recorded frame is the size of the first slice,
// and the trace shows that the callbacks still run once each, however many slices there were.
TEST_P(SetUpBudgetTest, ASliceEndsOnceTheFrameIsOverItsBudget) {
    std::vector<std::uint64_t> enabled;
    world.GetRegistry().Register("Texts", [&](Engine::Scene& scene) {
        Engine::GameObject& root = scene.CreateGameObject("Texts");
        // Each text is switched off as soon as it is added, so that its 4 ms are paid when the
        // set-up enables it and not while the scene is being built.
        for (int i = 0; i < 40; ++i) root.CreateChild("Text").AddComponent<CostlyLocalize>(this, 4, &enabled).SetEnabled(false);
    });
    auto process = Load("Texts", GetParam().type);
    ASSERT_TRUE(world.RunUntil([&] { return !trace.empty() && trace.back() == "finished Texts"; }, 200));
    // Every text must be enabled exactly once. This also has to be a fatal check, because calling
    // front() on an empty vector below would be undefined.
    ASSERT_EQ(enabled.size(), 40u);
    std::size_t inFirst = std::count(enabled.begin(), enabled.end(), enabled.front());
    EXPECT_EQ(inFirst, std::min<std::size_t>(GetParam().firstFrame, 40));
    EXPECT_EQ(trace, (Trace{"set up Texts", "finished Texts"}));
    process->Dispose();
}

// With 4 ms a unit, a level's checks come at 0, 4 and 8 ms and pass, and the one at 12 ms stops
// the slice, which gives 3. For 26 units the check at 100 ms still passes and the one at 104 ms
// does not. For 2 units the check at 4 ms passes and the one at 8 ms does not.
INSTANTIATE_TEST_SUITE_P(Budgets, SetUpBudgetTest,
                         ::testing::Values(BudgetCase{LoadingType::InitialMenu, 26}, BudgetCase{LoadingType::GameLevel, 3},
                                           BudgetCase{LoadingType::TransitionLoad, 2},
                                           BudgetCase{LoadingType::TransitionEnd, 2}));

// A text whose enabling costs 4 ms and may destroy another object, as a script's enabling hook
// might: the destroy takes effect at the end of that frame, between two slices of the set-up.
class DestroyingLocalize final : public Engine::Localize {
public:
    DestroyingLocalize(FrameworkFixture* fixture, Trace* enabled) : fixture(fixture), enabled(enabled) {}
    // Assigned after construction, since the target may be created later than this text. Only the
    // first text of the scene gets one; for the others it stays empty and enabling destroys
    // nothing.
    Engine::Handle<Engine::GameObject> victim;

    // The name is recorded before the destroy is requested. The victim may be this text's own
    // parent, as in the "First" case, and "First.B" and "First.C" are still enabled after the
    // request because it takes effect only when the frame ends.
    void OnActivate() override {
        Engine::Localize::OnActivate();
        fixture->Spend(4);
        enabled->push_back(GetGameObject().Name());
        if (victim) GetWorld().Destroy(*victim);
    }

private:
    FrameworkFixture* fixture;
    Trace* enabled;
};

struct FreedCase {
    const char* destroyed;  // destroyed when the first text is enabled
    Trace enabled;          // the texts the set-up enables, in order
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to print the parameter
// in failure messages, instead of falling back to a dump of its bytes.
void PrintTo(const FreedCase& c, std::ostream* out) { *out << c.destroyed; }

class FreedDuringSetUpTest : public SceneProcessTest, public ::testing::WithParamInterface<FreedCase> {};

// Three texts fit in a slice of a level's set-up, so "First.D" is the first one set up after the
// destroy has freed its target.
TEST_P(FreedDuringSetUpTest, WhatIsFreedBetweenSlicesIsSkipped) {
    Trace enabled;
    world.GetRegistry().Register("Texts", [&](Engine::Scene& scene) {
        std::vector<DestroyingLocalize*> texts;
        auto addText = [&](Engine::GameObject& parent, const std::string& name) {
            texts.push_back(&parent.CreateChild(name).AddComponent<DestroyingLocalize>(this, &enabled));
            texts.back()->SetEnabled(false);
        };
        Engine::GameObject& first = scene.CreateGameObject("First");
        // Five texts under one root put the end of the first slice in the middle of its children:
        // A, B and C run before the destroy takes effect, D and E after it. That covers a freed
        // sibling, a freed parent and a freed later root.
        for (const char* name : {"First.A", "First.B", "First.C", "First.D", "First.E"}) addText(first, name);
        addText(scene.CreateGameObject("Second"), "Second.A");
        Engine::GameObject& third = scene.CreateGameObject("Third");
        addText(third, "Third.A");
        // The pool sits on the last root, so finding it initialised at the end shows that the
        // set-up carried on past whatever was freed before it.
        third.AddComponent<App::Pools::Pool>().shouldInstantiate = false;

        const std::string destroyed = GetParam().destroyed;
        // Looks through the roots and their direct children only, which is as deep as this scene
        // goes. The names are unique, so at most one object matches.
        Engine::GameObject* victim = nullptr;
        for (Engine::GameObject* root : scene.RootObjects()) {
            if (root->Name() == destroyed) victim = root;
            for (Engine::GameObject* child : root->Children())
                if (child->Name() == destroyed) victim = child;
        }
        // A fatal assertion in a lambda leaves only the lambda. The test body would go on with a
        // scene in which no text has a victim.
        ASSERT_NE(victim, nullptr);
        texts.front()->victim = victim;
    });
    auto process = Load("Texts", LoadingType::GameLevel);
    ASSERT_TRUE(world.RunUntil([&] { return trace.size() == 2; }, 200));
    EXPECT_EQ(trace, (Trace{"set up Texts", "finished Texts"}));
    EXPECT_EQ(enabled, GetParam().enabled);
    // "Third" is created last and is never the victim, so it is the last root in all three cases.
    EXPECT_TRUE(Loaded("Texts")->RootObjects().back()->GetComponent<App::Pools::Pool>()->IsInitialized());
    EXPECT_EQ(Engine::Log::Lines(Engine::LogLevel::Error), Trace{});
    process->Dispose();
}

INSTANTIATE_TEST_SUITE_P(
    Freed, FreedDuringSetUpTest,
    ::testing::Values(
        FreedCase{"Second", {"First.A", "First.B", "First.C", "First.D", "First.E", "Third.A"}},
        FreedCase{"First.E", {"First.A", "First.B", "First.C", "First.D", "Second.A", "Third.A"}},
        FreedCase{"First", {"First.A", "First.B", "First.C", "Second.A", "Third.A"}}),
    [](const ::testing::TestParamInfo<FreedCase>& info) {
        // GoogleTest allows only letters, digits and underscores in parameter names, so "First.E"
        // becomes "FirstE".
        std::string name = info.param.destroyed;
        std::erase(name, '.');
        return name;
    });

// A level's limit is 9 ms, so 12 ms already spent in a frame leaves no room even for the first
// stage. For three frames the variants stay cold and no load is requested; the fourth frame is
// free and warms the pack.
TEST_F(SceneProcessTest, AFrameAlreadyOverBudgetDelaysWarmingAndTheLoad) {
    Engine::ShaderVariantCollection pack("Level");
    App::Game::ShaderVariantArray packs;
    packs.ShaderPackArray = {&pack};
    world.GetRegistry().Register("Packed", [](Engine::Scene& scene) { scene.CreateGameObject("Thing"); });
    // Work before the process in every frame: 12 ms for the next three frames, then nothing.
    int heavyFrames = 3;
    // Subscribed before the process is created, so that the time is already spent when the process
    // takes its turn in the same update. The counter passes the test three times, at 3, 2 and 1,
    // and then just keeps falling.
    app->OnUpdate += Engine::Delegate<>::Make(this, "heavy", [&] {
        if (heavyFrames-- > 0) Spend(12);
    });
    auto process = Load("Packed", LoadingType::GameLevel, &packs);
    world.RunFrames(3);
    EXPECT_FALSE(pack.IsWarmedUp());
    // No pending operation means that the process has not even asked the scene manager for the
    // scene yet.
    EXPECT_FALSE(world.GetSceneManager().HasPendingOperations());
    world.Step();
    EXPECT_TRUE(pack.IsWarmedUp());
    ASSERT_TRUE(world.RunUntil([&] { return trace.size() == 2; }, 100));
    EXPECT_EQ(pack.WarmCount(), 1);
    EXPECT_EQ(world.GetSceneManager().GetActiveScene(), world.GetSceneManager().GetSceneByName("Packed"));
    // The handler captures a local counter by reference, so it has to be gone before the test
    // returns.
    app->OnUpdate.RemoveAllOf(this);
    process->Dispose();
}

// The callback disposes the process twice and then drops the test's only reference to it, all
// while the process is still in the middle of reporting. The process has to get through the rest
// of that step, and the remaining frames would reveal a second report.
TEST_F(SceneProcessTest, CompletionIsReportedOnceAndDisposingInsideItIsHarmless) {
    world.GetRegistry().Register("Plain", [](Engine::Scene& scene) { scene.CreateGameObject("Thing"); });
    std::shared_ptr<App::Scenes::SceneProcess> process;
    int reports = 0;
    process = std::make_shared<App::Scenes::SceneLoadingProcess>(
        nullptr, *app, "Plain", false, nullptr,
        [&](Engine::Scene*) {
            ++reports;
            process->Dispose();
            process->Dispose();
            process.reset();
        },
        LoadingType::TransitionEnd);
    world.RunFrames(20);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(process, nullptr);
    EXPECT_NE(Loaded("Plain"), nullptr);
    EXPECT_NE(world.GetSceneManager().GetActiveScene(), Loaded("Plain"));
}

// Two loads overlap, and the process has to recognise its own scene by name. The other scene must
// neither finish it nor end up as its current scene.
TEST_F(SceneProcessTest, AnotherSceneOfAnotherNameDoesNotCompleteTheLoad) {
    world.GetRegistry().Register("Slow", [](Engine::Scene& scene) { scene.CreateGameObject("Thing"); });
    world.GetRegistry().Register("Quick", [](Engine::Scene& scene) { scene.CreateGameObject("Thing"); });
    auto process = Load("Slow", LoadingType::GameLevel);
    world.GetSceneManager().LoadScene("Quick");
    EXPECT_FALSE(process->SceneManagerFinished());
    ASSERT_TRUE(world.RunUntil([&] { return trace.size() == 2; }, 100));
    EXPECT_EQ(process->CurrentScene(), Loaded("Slow"));
    process->Dispose();
}

TEST_F(SceneProcessTest, UnloadReleasesAssetsAndCollectsGarbageBeforeItReports) {
    world.GetRegistry().Register("Gone", [](Engine::Scene& scene) { scene.CreateGameObject("Thing"); });
    world.GetSceneManager().LoadScene("Gone");
    Engine::SceneManager& scenes = world.GetSceneManager();
    // Building the fixture and loading the scene may already have moved these counters, so the
    // test compares against their values at this point and not against zero.
    const int releases = scenes.AssetReleases(), collections = scenes.GarbageCollections();
    auto process = std::make_shared<App::Scenes::SceneUnloadingProcess>(
        *app, "Gone", nullptr, [&](Engine::Scene* s) {
            // The callback gets a null scene, because the scene no longer exists when the unload
            // reports. Checking the counters in here, and not after the run, is what proves the
            // order.
            trace.push_back(s ? "unloaded with scene" : "unloaded");
            EXPECT_EQ(scenes.AssetReleases(), releases + 1);
            EXPECT_EQ(scenes.GarbageCollections(), collections + 1);
        });
    ASSERT_TRUE(world.RunUntil([&] { return !trace.empty(); }, 100));
    EXPECT_EQ(trace, (Trace{"unloaded"}));
    EXPECT_EQ(Loaded("Gone"), nullptr);
    EXPECT_TRUE(process->SceneManagerFinished());
    process->Dispose();
}

// A failed load still runs both of its callbacks, each with a null scene, so code passed as a
// callback has to cope with null. The three entries are two from the load and one from the unload.
TEST_F(SceneProcessTest, OperationsTheEngineCannotDoStillReportAsFailed) {
    auto load = Load("Nowhere", LoadingType::GameLevel);
    auto unload = std::make_shared<App::Scenes::SceneUnloadingProcess>(
        *app, "NotLoaded", nullptr, [&](Engine::Scene*) { trace.push_back("unload reported"); });
    ASSERT_TRUE(world.RunUntil([&] { return trace.size() == 3; }, 100));
    EXPECT_EQ(trace, (Trace{"set up none", "finished none", "unload reported"}));
    EXPECT_TRUE(load->Failed());
    EXPECT_TRUE(unload->Failed());
    load->Dispose();
    unload->Dispose();
}

TEST_F(SceneProcessTest, ADisposedProcessStopsStepping) {
    world.GetRegistry().Register("Never", [](Engine::Scene& scene) { scene.CreateGameObject("Thing"); });
    auto process = Load("Never", LoadingType::GameLevel);
    // Counted after the process has subscribed, so disposal has to bring the number down by
    // exactly one, and at once, without waiting for a frame.
    const std::size_t before = app->OnUpdate.Count();
    process->Dispose();
    EXPECT_EQ(app->OnUpdate.Count(), before - 1);
    world.RunFrames(20);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(Loaded("Never"), nullptr);
}

// Terms written for one headset become the same term for the one this build runs on.
class RecordingLocalize final : public Engine::Localize {
public:
    using Engine::Localize::Localize;
};

struct TermCase {
    std::string term;
    std::string daydream;
    std::string oculus;
};

// Each adjuster replaces one ending only: the Daydream one turns "SamsungGearVr" into
// "GoogleDaydream", the Rift one "HtcVive" into "OculusRift". A term that consists of nothing but
// the ending stays as it is, and so does one with different capitals and more text after it. The
// plain adjuster changes nothing.
TEST(DoLocalizeTest, HeadsetEndingsAreReplacedOnlyOnLongerTerms) {
    Engine::World world;
    const TermCase cases[] = {
        {"Press_SamsungGearVr", "Press_GoogleDaydream", "Press_SamsungGearVr"},
        {"SamsungGearVr", "SamsungGearVr", "SamsungGearVr"},
        {"Grip_HtcVive", "Grip_HtcVive", "Grip_OculusRift"},
        {"HtcVive", "HtcVive", "HtcVive"},
        {"Samsunggearvr_x", "Samsunggearvr_x", "Samsunggearvr_x"},
    };
    for (const TermCase& c : cases) {
        SCOPED_TRACE(c.term);
        // Apply rewrites the term in place, so each adjuster gets a text of its own that starts
        // from the same term.
        auto& daydream = world.CreateGameObject("a").AddComponent<RecordingLocalize>(c.term);
        auto& oculus = world.CreateGameObject("b").AddComponent<RecordingLocalize>(c.term);
        auto& plain = world.CreateGameObject("c").AddComponent<RecordingLocalize>(c.term);
        App::Scenes::LocalizationSetup::DoLocalizeGoogleDaydream().Apply(daydream);
        App::Scenes::LocalizationSetup::DoLocalizeOculusRift().Apply(oculus);
        App::Scenes::LocalizationSetup::DoLocalize().Apply(plain);
        EXPECT_EQ(daydream.Term(), c.daydream);
        EXPECT_EQ(oculus.Term(), c.oculus);
        EXPECT_EQ(plain.Term(), c.term);
    }
}

// A level's texts as its set-up leaves them on each headset the simulated device can report: the
// headset names the term adjuster, whether or not the first scene has an input manager to ask.
struct HeadsetCase {
    const char* headset;
    bool inputManager;
    const char* gearTerm;  // "Press_SamsungGearVr" after set-up
    const char* viveTerm;  // "Grip_HtcVive" after set-up
};

void PrintTo(const HeadsetCase& c, std::ostream* out) {
    *out << c.headset << (c.inputManager ? "" : " without an input manager");
}

// Derives from the plain fixture because the headset must be set before Build, which the other
// fixture already calls in its SetUp.
class HeadsetTermTest : public FrameworkFixture, public ::testing::WithParamInterface<HeadsetCase> {};

TEST_P(HeadsetTermTest, TheHeadsetChoosesTheTermAdjuster) {
    const HeadsetCase& c = GetParam();
    world.GetApplication().headset = c.headset;
    Build({.games = 1,
           .withUI = false,
           .configure = [&](App::ApplicationManager& application) {
               if (c.inputManager) application.SetManager(std::make_unique<App::Input::InputManager>());
           }});
    ASSERT_EQ(app->InputManager() != nullptr, c.inputManager);
    // The texts are children of two different roots, so both come out right only if the set-up
    // goes through more than the first root.
    world.GetRegistry().Register("Texts", [](Engine::Scene& scene) {
        Engine::GameObject& root = scene.CreateGameObject("Texts");
        root.CreateChild("Gear").AddComponent<Engine::Localize>("Press_SamsungGearVr");
        scene.CreateGameObject("More").CreateChild("Vive").AddComponent<Engine::Localize>("Grip_HtcVive");
    });
    auto process = std::make_shared<App::Scenes::SceneLoadingProcess>(
        nullptr, *app, "Texts", false, nullptr, [this](Engine::Scene*) { trace.push_back("finished"); },
        LoadingType::GameLevel);
    ASSERT_TRUE(world.RunUntil([&] { return !trace.empty(); }, 100));
    std::vector<Engine::Localize*> texts;
    world.FindObjectsOfType(texts, true);
    ASSERT_EQ(texts.size(), 2u);
    for (Engine::Localize* text : texts)
        EXPECT_EQ(text->Term(), text->GetGameObject().Name() == "Gear" ? c.gearTerm : c.viveTerm);
    process->Dispose();
}

// Only two headsets change a term, and each changes just one of the two. With an input manager, an
// unknown name is treated like Daydream, while the other known headsets leave both terms alone.
// The last three rows expect the same results as their counterparts with an input manager.
INSTANTIATE_TEST_SUITE_P(
    Headsets, HeadsetTermTest,
    ::testing::Values(HeadsetCase{"GoogleDaydream", true, "Press_GoogleDaydream", "Grip_HtcVive"},
                      HeadsetCase{"OculusRift", true, "Press_SamsungGearVr", "Grip_OculusRift"},
                      HeadsetCase{"SamsungGearVr", true, "Press_SamsungGearVr", "Grip_HtcVive"},
                      HeadsetCase{"GoogleCardboard", true, "Press_SamsungGearVr", "Grip_HtcVive"},
                      HeadsetCase{"HtcVive", true, "Press_SamsungGearVr", "Grip_HtcVive"},
                      HeadsetCase{"SonyPs4", true, "Press_SamsungGearVr", "Grip_HtcVive"},
                      HeadsetCase{"MicrosoftHololens", true, "Press_SamsungGearVr", "Grip_HtcVive"},
                      HeadsetCase{"KRIV", true, "Press_SamsungGearVr", "Grip_HtcVive"},
                      HeadsetCase{"NoSuchHeadset", true, "Press_GoogleDaydream", "Grip_HtcVive"},
                      HeadsetCase{"OculusRift", false, "Press_SamsungGearVr", "Grip_OculusRift"},
                      HeadsetCase{"SamsungGearVr", false, "Press_SamsungGearVr", "Grip_HtcVive"},
                      HeadsetCase{"GoogleDaydream", false, "Press_GoogleDaydream", "Grip_HtcVive"}),
    [](const ::testing::TestParamInfo<HeadsetCase>& info) {
        // Some headsets appear twice, and GoogleTest needs unique names, hence the suffix.
        return std::string(info.param.headset) + (info.param.inputManager ? "" : "WithoutInputManager");
    });

TEST(SetupSceneTaskTest, TheRoutinesCannotBeReset) {
    // Neither call below needs the two null arguments. The limit of 9 ms is the one that lets
    // three 4 ms units into a level's slice, the third starting at 8 ms.
    App::Scenes::SetupSceneTask task(nullptr, nullptr, LoadingType::GameLevel);
    EXPECT_THROW(task.Reset(), std::logic_error);
    EXPECT_EQ(task.StayUnder(), 9);
}

}  // namespace
}  // namespace FrameworkTest
