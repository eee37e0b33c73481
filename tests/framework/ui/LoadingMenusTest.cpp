/*
 * Checks what covers the view while levels change: the initial canvas, the loading indicator, the
 * loading menu, the object carried through a transition and the pause menu used as a start button.
 * Several tests hold a load open, by clearing the download flag or by turning off
 * closeWhenAllowed, look at the menus in that state, then release it and run on to an idle level.
 * The set-up has an order: first.configure is assigned before Build, and a replacement scene is
 * registered after the standard ones.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/app/DownloadManager.h"
#include "framework/app/LocalizationManager.h"
#include "framework/input/InputManager.h"
#include "framework/ui/InitialLoadingCanvas.h"
#include "framework/ui/LoadGameMenu.h"
#include "framework/ui/Pausing/PauseMenu.h"
#include "framework/ui/Pausing/AnimatedPauseMenu.h"
#include "framework/ui/content/FirstSceneMenus.h"
#include "framework/ui/LoadingIndicator.h"
#include "framework/ui/PlayerSpace.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/content/HeadlessLoadingMenu.h"
#include "framework/ui/content/HeadlessScoringMenu.h"
#include "framework/ui/content/TransitionScenes.h"
#include "tests/framework/app/FrameworkFixture.h"

using namespace FrameworkTest;
using App::UI::Content::HeadlessLoadingMenu;
using App::UI::Content::TransitionScenes;
using App::UI::Loading::InitialLoadingCanvas;

namespace {

// The game's transition scenes over the fixture's first scene, with a loading indicator template
// whose "On" fades its canvas group.
class LoadingMenus : public FrameworkFixture {
protected:
    // The configure hook gets the application while the first scene is being built, and hands the
    // UI manager a template to copy from. This is not done in SetUp, because some tests use a
    // different hook or none.
    void BuildWithIndicator() {
        first.configure = [](App::ApplicationManager& application) {
            Engine::GameObject& indicator = application.GetGameObject().CreateChild("Loading Indicator");
            App::UI::Content::FirstSceneMenus::BuildLoadingIndicator(indicator);
            application.UIManager()->loadingIndicatorTemplate.Reset(&indicator);
        };
        Build(first);
        TransitionScenes::Register(world.GetRegistry());
    }
    App::UI::UIManager& Ui() { return *app->UIManager(); }

    FirstScene first;
};

TEST_F(LoadingMenus, InitialCanvasWaitsForTheDownloadShowsTheIndicatorAfterThreeSecondsAndHandsOverItsLanguages) {
    BuildWithIndicator();
    world.Step();  // OnStart: "Loading" requested and the download reported complete
    // The flag is cleared after the first step because that step reports the download complete and
    // would overwrite an earlier change. The canvas is not there yet, so it finds the download
    // unfinished.
    app->DownloadManager()->IsDownloadComplete = false;
    ASSERT_TRUE(world.RunUntil([&] { return world.FindObjectOfType<InitialLoadingCanvas>() != nullptr; }, 30));
    auto* canvas = world.FindObjectOfType<InitialLoadingCanvas>();

    world.RunFrames(60);  // one second: nothing shown yet
    EXPECT_TRUE(canvas->WaitingToTransitionIn());
    EXPECT_FALSE(Ui().LoadingIndicatorAlive());
    // At 60 frames a second, the 60 frames already run and up to 200 more make about 4.3 seconds,
    // enough to pass the three-second mark.
    ASSERT_TRUE(world.RunUntil([&] { return Ui().LoadingIndicatorAlive(); }, 200));
    // The time counts from the start of the world, not from the canvas appearing. The small
    // tolerance covers rounding in the added frame times.
    EXPECT_GE(world.GetTime().realtimeSinceStartup, 3.0 - 1e-6);
    // The indicator must use the camera of the canvas that is showing, as that is the view it has
    // to stay in front of.
    EXPECT_EQ(Ui().LoadingIndicatorCamera(), canvas->loadingCamera.Get());
    EXPECT_TRUE(Ui().CurrentLoadingIndicator()->TurnOn());
    // Ten more seconds must change nothing: time brings up the indicator, but only the finished
    // download lets the canvas go, and the hub is not loaded before that.
    world.RunFrames(600);
    EXPECT_TRUE(canvas->WaitingToTransitionIn());
    EXPECT_EQ(Loaded("Level0"), nullptr);

    app->DownloadManager()->IsDownloadComplete = true;
    ASSERT_TRUE(RunUntilBegun("Level0"));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Loaded("Loading"), nullptr);
    EXPECT_FALSE(Ui().LoadingIndicatorAlive());
    // The camera reference has to go along with the indicator, since the scene that supplied the
    // camera is no longer loaded.
    EXPECT_EQ(Ui().LoadingIndicatorCamera(), nullptr);
    // The languages must still be there after the Loading scene that brought them has gone.
    EXPECT_TRUE(app->LocalizationManager()->HasLanguageSource());
    EXPECT_TRUE(Engine::Log::Lines(Engine::LogLevel::Error).empty());
}

// Over a load that will not finish, the indicator stays at its camera's position and turns to face
// it however the head turns: a turn past the band's maximum is cut to the maximum at once, the rest
// is eased away within the next seconds.
TEST_F(LoadingMenus, IndicatorFollowsAndFacesItsCameraOverASlowLoad) {
    BuildWithIndicator();
    world.Step();
    app->DownloadManager()->IsDownloadComplete = false;
    // The download is unfinished, so the canvas stays up and there is time to turn the camera
    // through all the rows below.
    ASSERT_TRUE(world.RunUntil([&] { return Ui().LoadingIndicatorIsShowing(); }, 400));
    auto* canvas = world.FindObjectOfType<InitialLoadingCanvas>();
    Engine::Transform& camera = canvas->loadingCamera->GetTransform();
    Engine::Transform& indicator = Ui().CurrentLoadingIndicator()->GetTransform();
    auto* panel = Ui().CurrentLoadingIndicator()->GetComponent<App::UI::PlayerSpace>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->TargetCamera(), canvas->loadingCamera.Get());
    EXPECT_EQ(indicator.Position(), camera.Position());
    const float maximum = panel->MaxDegreesOffCamera();
    // With a maximum of 90 or more, the quarter turn would stay inside the band and the first row
    // would no longer test the cut.
    ASSERT_LT(maximum, 90.0f);

    struct Turn {
        const char* name;
        Engine::Vector3 euler;
        Engine::Vector3 position;
    };
    // The rows build on each other, since each starts where the one before left the indicator.
    // Going from a yaw of 90 to 260 is a turn of about 170 degrees, while 260 to 250 is a small
    // one with a roll of 15 added. The positions change as well, so following and turning are
    // tested together.
    const Turn turns[] = {
        {"a quarter turn right", {0.0f, 90.0f, 0.0f}, {0.0f, 1.6f, 0.0f}},
        {"a small look down", {20.0f, 90.0f, 0.0f}, {0.2f, 1.5f, 0.1f}},
        {"all the way round while stepping back", {0.0f, 260.0f, 0.0f}, {0.0f, 1.6f, -1.0f}},
        {"a tilted head", {0.0f, 250.0f, 15.0f}, {0.0f, 1.6f, -1.0f}},
    };
    for (const Turn& turn : turns) {
        SCOPED_TRACE(turn.name);
        // Measured before the camera moves: the angle between where the indicator faces now and
        // where the camera is about to look. It decides which of the two outcomes below is due.
        const float before = Engine::Quat::Angle(indicator.Rotation(), Engine::Quat::Euler(turn.euler));
        camera.SetPositionAndRotation(turn.position, Engine::Quat::Euler(turn.euler));
        world.Step();
        EXPECT_EQ(indicator.Position(), camera.Position());
        const float first = Engine::Quat::Angle(indicator.Rotation(), camera.Rotation());
        // Past the maximum, the first step has to land on the maximum itself: if that were 30, a
        // turn of 170 would show 30 after one frame. Inside the band nothing is cut, and easing
        // must only have made the angle smaller.
        if (before > maximum)
            EXPECT_NEAR(first, maximum, 0.05f);
        else
            EXPECT_LT(first, before);
        float last = first;
        // Runs for three seconds and compares each frame with the one before. The angle may shrink
        // or stand still but not grow, so an indicator that swung past the camera and back would
        // fail; the small allowance is for float rounding.
        for (int frame = 0; frame < 180; ++frame) {
            world.Step();
            const float now = Engine::Quat::Angle(indicator.Rotation(), camera.Rotation());
            EXPECT_LE(now, last + 1e-3f) << "frame " << frame;
            last = now;
        }
        EXPECT_EQ(indicator.Position(), camera.Position());
        // Facing: the indicator's forward is the camera's; its roll is kept level.
        EXPECT_LT(Engine::Vector::Angle(indicator.Forward(), camera.Forward()), 0.5f);
        // DeltaAngle takes the short way round, so a roll of 359.995 counts as 0.005 and not as
        // nearly a full turn. In the last row the camera is rolled by 15 degrees and the indicator
        // must still be at 0.
        EXPECT_NEAR(Engine::Mathf::DeltaAngle(indicator.EulerAngles().z, 0.0f), 0.0f, 1e-2f);
        EXPECT_TRUE(Ui().LoadingIndicatorIsShowing());
    }
    EXPECT_TRUE(canvas->WaitingToTransitionIn());

    app->DownloadManager()->IsDownloadComplete = true;
    ASSERT_TRUE(RunUntilBegun("Level0"));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_FALSE(Ui().LoadingIndicatorAlive());
    EXPECT_TRUE(Engine::Log::Lines(Engine::LogLevel::Error).empty());
}

TEST_F(LoadingMenus, IndicatorShownTwiceInARowIsMadeOnce) {
    BuildWithIndicator();
    ASSERT_TRUE(RunUntilBegun("Level0"));
    ASSERT_TRUE(RunUntilIdle());
    Ui().SetLoadingIndicatorIsShowing(true);
    // Kept for comparison: the same pointer after the second request means that the first copy was
    // not replaced.
    auto* made = Ui().CurrentLoadingIndicator();
    ASSERT_NE(made, nullptr);
    Ui().SetLoadingIndicatorIsShowing(true);
    EXPECT_EQ(Ui().CurrentLoadingIndicator(), made);
    std::vector<App::UI::Loading::LoadingIndicator*> all;
    // Counting the objects also finds a surplus copy, which the current pointer alone would not
    // reveal.
    world.FindObjectsOfType(all, true);
    EXPECT_EQ(all.size(), 2u);  // the template and one copy
    EXPECT_NE(made->canvasGroup.Get(), nullptr);
    // The copy must refer to its own canvas group. If it still pointed at the template's, fading
    // the copy would change the template instead.
    EXPECT_NE(&made->canvasGroup->GetGameObject(), app->UIManager()->loadingIndicatorTemplate.Get());
    world.RunFrames(30);
    EXPECT_TRUE(Ui().LoadingIndicatorIsShowing());
    Ui().SetLoadingIndicatorIsShowing(false);
    // The indicator is given a second to fade out before it is checked. Hidden and removed are
    // separate states: the hidden copy stays alive.
    world.RunFrames(60);
    EXPECT_FALSE(Ui().LoadingIndicatorIsShowing());
    EXPECT_TRUE(Ui().LoadingIndicatorAlive());  // only Alive = false removes it
}

// Home on a level's loading menu: the level loaded behind it (not started) is unloaded, the hub is
// loaded behind the same menu, and the menu closes onto the hub.
TEST_F(LoadingMenus, HomeOnALoadingMenuGoesToTheHubBehindTheSameMenu) {
    BuildWithIndicator();
    // Same scene as the standard one, except that the menu no longer closes by itself. It
    // therefore stays up with its buttons on once the level is in, and Home can be pressed.
    world.GetRegistry().Register("LoadGame", [](Engine::Scene& scene) {
        TransitionScenes::BuildLoadGame(scene);
        scene.RootObjects().front()->GetComponent<HeadlessLoadingMenu>()->closeWhenAllowed = false;
    });
    ASSERT_TRUE(RunUntilBegun("Level0"));
    ASSERT_TRUE(RunUntilIdle());
    // Home leads back to the hub, which has already begun once; that earlier entry must not count
    // as the arrival.
    trace.clear();

    app->LoadGame(3, 0);
    HeadlessLoadingMenu* menu = nullptr;
    ASSERT_TRUE(world.RunUntil([&] {
        // The menu appears long before it may close, so the wait is for the state in which the
        // level is loaded and only the closing remains.
        menu = world.FindObjectOfType<HeadlessLoadingMenu>();
        return menu && menu->WaitingToStartTransitionOut();
    }, 600));
    ASSERT_NE(Loaded("Level3"), nullptr);
    EXPECT_TRUE(menu->ButtonsAllowed());

    menu->Home();
    // All three changes come with the press itself. The menu must not be able to close now, or it
    // would open onto the level that is being left.
    EXPECT_TRUE(menu->GoingHome);
    EXPECT_FALSE(menu->ButtonsAllowed());
    EXPECT_FALSE(menu->CanTransitionOut());
    ASSERT_TRUE(RunUntilBegun("Level0"));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Loaded("Level3"), nullptr);
    EXPECT_EQ(Loaded("LoadGame"), nullptr);
    // The level was loaded but must not have begun, otherwise its game would have started unseen
    // behind the menu.
    EXPECT_EQ(CountOf("Level3.BeginGame"), 0u);
    EXPECT_EQ(Record().GameIndex(), 0);
    EXPECT_TRUE(Engine::Log::Lines(Engine::LogLevel::Error).empty());
}

TEST_F(LoadingMenus, HomeBeforeTheMenuMayCloseDoesNothing) {
    BuildWithIndicator();
    ASSERT_TRUE(RunUntilBegun("Level0"));
    ASSERT_TRUE(RunUntilIdle());
    app->LoadGame(2, 0);
    HeadlessLoadingMenu* menu = nullptr;
    // Stops as soon as the menu can be found, while Level2 is still loading and closing is not yet
    // allowed.
    ASSERT_TRUE(world.RunUntil([&] { return (menu = world.FindObjectOfType<HeadlessLoadingMenu>()) != nullptr; }, 60));
    menu->Home();
    EXPECT_FALSE(menu->GoingHome);
    // The early press has no effect on the load, so the level that was asked for still begins.
    ASSERT_TRUE(RunUntilBegun("Level2"));
}

TEST_F(LoadingMenus, TransitionObjectIsKeptInTheFirstSceneAndReplacingItDestroysTheOldOne) {
    BuildWithIndicator();
    ASSERT_TRUE(RunUntilBegun("Level0"));
    Engine::Scene* level = Loaded("Level0");
    ASSERT_NE(level, nullptr);
    Engine::GameObject& cube = level->CreateGameObject("Cube");
    Engine::GameObject& nested = level->RootObjects().front()->CreateChild("Nested");
    // A handle turns false once its object is destroyed, so it can be tested afterwards, which a
    // plain pointer does not allow.
    Engine::Handle<Engine::GameObject> cubeHandle(&cube);

    Ui().SetTransitionObject(&cube);
    // The object is moved out of the level into the application's own scene, so unloading the
    // level does not take it along.
    EXPECT_EQ(&cube.GetScene(), Ui().ApplicationManagerScene());
    // Setting the object that is already set must not count as a replacement, or it would be
    // destroyed to make room for itself. The step gives a delayed destruction time to show.
    Ui().SetTransitionObject(&cube);
    world.Step();
    EXPECT_TRUE(cubeHandle);

    Ui().SetTransitionObject(&nested);
    world.Step();
    EXPECT_FALSE(cubeHandle);
    // A child is detached from its parent on the way; left attached, it would stay tied to an
    // object of the level's scene.
    EXPECT_EQ(nested.Parent(), nullptr);
    EXPECT_EQ(&nested.GetScene(), Ui().ApplicationManagerScene());

    Engine::Handle<Engine::GameObject> nestedHandle(&nested);
    // Null empties the slot, and the object that was in it is destroyed just as in a replacement.
    Ui().SetTransitionObject(nullptr);
    world.Step();
    EXPECT_FALSE(nestedHandle);
    EXPECT_EQ(Ui().TransitionObject(), nullptr);
}

TEST_F(LoadingMenus, FirstSceneWithAnotherNameIsReportedAndStartUpGoesOn) {
    Build(first);
    TransitionScenes::Register(world.GetRegistry());
    EXPECT_FALSE(Engine::Log::Contains("Expected the initial scene to be \"ApplicationManager\""));

    // A separate world is needed because the fixture's own has already started with the expected
    // scene name.
    Engine::World other;
    // The log is not kept per world, so it is emptied to leave only what the second start-up
    // writes.
    Engine::Log::Clear();
    TransitionScenes::Register(other.GetRegistry());
    other.GetRegistry().Register("Boot", [](Engine::Scene& scene) {
        Engine::GameObject& root = scene.CreateGameObject("ApplicationManager");
        auto& application = root.AddComponent<App::ApplicationManager>();
        root.AddComponent<TestActiveLevel>();
        application.SetManager(std::make_unique<App::UI::UIManager>());
    });
    other.GetSceneManager().LoadScene("Boot");
    EXPECT_TRUE(Engine::Log::Contains("Expected the initial scene to be \"ApplicationManager\""));
    auto* application = other.FindObjectOfType<App::ApplicationManager>();
    ASSERT_NE(application, nullptr);
    EXPECT_NE(application->UIManager()->LoadingStatus(), nullptr);
}

}  // namespace

namespace {

// Counts the presses that reach the menu, after the base class has handled them, so a press
// delivered twice or too late shows up in the number.
class CountingStartMenu : public App::UI::TransitionMenu {
public:
    int starts = 0;
    void PressedStart() override {
        TransitionMenu::PressedStart();
        ++starts;
    }
};

TEST_F(LoadingMenus, PauseMenuAsStartButtonHidesTheGameUntilStartIsPressed) {
    first.configure = [](App::ApplicationManager& application) {
        Engine::GameObject& pause = application.GetGameObject().CreateChild("Pause Menu");
        application.UIManager()->pauseMenu.Reset(&App::UI::Content::FirstSceneMenus::BuildPauseMenu(pause));
    };
    Build(first);
    TransitionScenes::Register(world.GetRegistry());
    ASSERT_TRUE(RunUntilBegun("Level0"));
    ASSERT_TRUE(RunUntilIdle());
    App::UI::Pausing::PauseMenu* pause = Ui().PauseMenu();
    ASSERT_NE(pause, nullptr);
    Engine::GameObject& hidden = Loaded("Level0")->CreateGameObject("Hud");
    // This list and the reticles are what the test expects a pause to hide. The object starts
    // active and the reticles are switched on, so that the change can be seen.
    Manager()->objectsToDeActivateOnPause.push_back(&hidden);
    Manager()->SetGameReticlesActive(true);

    auto& menu = world.CreateGameObject("Briefing").AddComponent<CountingStartMenu>();
    // The menu has found the application's pause menu by itself. Everything below depends on both
    // being the same object.
    ASSERT_EQ(menu.PauseMenu(), pause);
    menu.SetPauseMenuStart(true);
    EXPECT_TRUE(menu.PauseMenuStart());
    // Shown and open but not in menu mode is what sets the start button apart from an ordinary
    // pause.
    EXPECT_TRUE(pause->Show() && pause->Open() && !pause->MenuMode());
    EXPECT_FALSE(Manager()->GameReticlesActive());
    EXPECT_FALSE(hidden.ActiveSelf());

    pause->PressedStart();
    pause->PressedStart();  // no longer listened to after the first press
    EXPECT_EQ(menu.starts, 1);
    menu.SetPauseMenuStart(false);
    EXPECT_FALSE(menu.PauseMenuStart());
    // Turning the mode off reverses all three flags, and the reticles and the hidden object come
    // back with it.
    EXPECT_TRUE(!pause->Show() && !pause->Open() && pause->MenuMode());
    EXPECT_TRUE(Manager()->GameReticlesActive());
    EXPECT_TRUE(hidden.ActiveSelf());
}

// The pause menu as the start button of a level's loading menu, reached as the game reaches it: the
// level loads behind "LoadGame", the menu is allowed to close and offers the start button. The app
// button then leaves the start button up (the menu is open but not in menu mode, so a resume is not
// taken); only the hub whose pause menu is not allowed quits, as it would without a loading menu.
class StartButtonAppButton : public LoadingMenus {
protected:
    void SetUp() override {
        first.configure = [](App::ApplicationManager& application) {
            application.SetManager(std::make_unique<App::Input::InputManager>());
            Engine::GameObject& pause = application.GetGameObject().GetScene().CreateGameObject("Pause Menu");
            application.UIManager()->pauseMenu.Reset(&App::UI::Content::FirstSceneMenus::BuildPauseMenu(pause));
        };
        Build(first);
        TransitionScenes::Register(world.GetRegistry());
        world.GetRegistry().Register("LoadGame", [](Engine::Scene& scene) {
            TransitionScenes::BuildLoadGame(scene);
            scene.RootObjects().front()->GetComponent<HeadlessLoadingMenu>()->closeWhenAllowed = false;
        });
        // The app button presses are made on this controller, so it is reported as connected
        // before any test begins.
        Input().controller.connectionState = Engine::ControllerConnectionState::Connected;
    }

    Engine::InputFrame& Input() { return world.GetSubsystem<Engine::InputSystem>().Frame(); }
    // Down for one step and up for the next, so that two calls in a row are two separate presses
    // and not one long hold.
    void PressAppButton() {
        Input().controller.appButtonState = true;
        world.Step();
        Input().controller.appButtonState = false;
        world.Step();
    }
    // Loads the game behind a loading menu and shows the start button once the menu may close.
    HeadlessLoadingMenu* ShowStartButton(int game) {
        app->LoadGame(game, 0);
        HeadlessLoadingMenu* menu = nullptr;
        const bool allowed = world.RunUntil([&] {
            menu = world.FindObjectOfType<HeadlessLoadingMenu>();
            return menu && menu->WaitingToStartTransitionOut();
        }, 600);
        // Null makes the caller's assertion stop the test when the level has not loaded within the
        // limit, before the start button is put on a menu that may not close yet.
        if (!allowed) return nullptr;
        menu->SetPauseMenuStart(true);
        return menu;
    }
};

TEST_F(StartButtonAppButton, TheAppButtonLeavesTheStartButtonUp) {
    ASSERT_TRUE(RunUntilBegun("Level0"));
    ASSERT_TRUE(RunUntilIdle());
    world.GetApplication().platform = Engine::RuntimePlatform::Android;
    auto* pause = dynamic_cast<App::UI::Pausing::AnimatedPauseMenu*>(Ui().PauseMenu());
    ASSERT_NE(pause, nullptr);

    struct Case {
        const char* name;
        int game;
        bool allowPauseMenu;
        int quits;  // quit requests the press makes
    };
    // The rows pair a game or the hub with an allowed or a disallowed pause menu. The row that
    // quits has to stay last, because the loop ends after it and rows below it would not run.
    const Case cases[] = {
        {"an episode", 3, true, 0},
        {"the hub", 0, true, 0},
        {"an episode without a pause menu", 2, false, 0},
        {"the hub without a pause menu", 0, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HeadlessLoadingMenu* menu = ShowStartButton(c.game);
        ASSERT_NE(menu, nullptr);
        ASSERT_NE(Manager(), nullptr);
        ASSERT_EQ(Record().GameIndex(), c.game);  // the level behind the menu is the current one
        // Set only now because the manager is that of the level behind the menu, which became the
        // current one during the load.
        Manager()->pauseSettings.AllowPauseMenu = c.allowPauseMenu;
        ASSERT_TRUE(menu->PauseMenuStart());
        ASSERT_TRUE(Manager()->IsPaused());  // the start button is the open pause menu
        // The counter belongs to the application and keeps running over the rows, so only the
        // difference says what this row did.
        const int quitsBefore = world.GetApplication().quitCount;

        // Pressed twice, because a toggle could look right after one press or after two, but the
        // start button must still be up. The last row expects one quit for both presses, so the
        // second must not ask again.
        PressAppButton();
        PressAppButton();
        EXPECT_TRUE(menu->PauseMenuStart());
        EXPECT_FALSE(pause->Resuming());
        EXPECT_FALSE(pause->MenuMode());
        EXPECT_TRUE(Manager()->IsPaused());
        EXPECT_EQ(world.GetApplication().quitCount - quitsBefore, c.quits);
        if (c.quits > 0) break;  // the run has ended (the last case)
        world.RunFrames(60 * 4);  // no countdown is running either
        EXPECT_TRUE(menu->PauseMenuStart());

        // Start still works: the menu closes onto the level, the pause menu is back in menu mode.
        const std::string begun = LevelSceneName(c.game, 0) + ".BeginGame";
        // The trace is not cleared between rows and the hub is in it from the start. Simply
        // finding an entry could therefore be satisfied by an old start; the wait below is for one
        // more than before.
        const std::size_t begunBefore = CountOf(begun);
        pause->PressedStart();
        menu->SetPauseMenuStart(false);
        // The closing has to be asked for, since this fixture's menu does not close by itself. The
        // start mode is turned off first, so the level comes up with the pause menu closed.
        menu->Close();
        ASSERT_TRUE(world.RunUntil([&] { return CountOf(begun) > begunBefore; }, 600));
        ASSERT_TRUE(RunUntilIdle());
        EXPECT_TRUE(pause->MenuMode());
        EXPECT_FALSE(pause->Open());
        EXPECT_FALSE(Manager()->IsPaused());
        // An allowed pause menu stays visible over the level although it is closed; one that is
        // not allowed is hidden.
        EXPECT_EQ(pause->Show(), c.allowPauseMenu);
    }
    EXPECT_TRUE(Engine::Log::Lines(Engine::LogLevel::Error).empty());
}

// This menu reports in only once allowed to close and never reports the start of its close, so
// nothing in the game uses it; it is kept faithful and checked for exactly that.
TEST_F(LoadingMenus, LoadGameMenuReportsInFiveSecondsAfterBeingAllowedToClose) {
    Build(first);
    TransitionScenes::Register(world.GetRegistry());
    ASSERT_TRUE(RunUntilBegun("Level0"));
    Engine::GameObject& object = world.CreateGameObject("Old Menu");
    auto& background = object.AddComponent<Engine::CanvasGroup>();
    auto& menu = object.AddComponent<App::UI::Loading::LoadGameMenu>();
    menu.backgroundCanvasGroup.Reset(&background);
    int in = 0;
    menu.TransitionIn([&] { ++in; });
    // Ten seconds without a report: time that passes before the permission to close does not count
    // towards the five seconds.
    world.RunFrames(600);
    EXPECT_EQ(in, 0);
    menu.AllowTransitionOut([] {}, [] {});
    // Five seconds are 300 frames, counted from the permission. After 299 the report is still due
    // and after 301 it has come exactly once; a frame is left on either side for rounding in the
    // added times.
    world.RunFrames(299);
    EXPECT_EQ(in, 0);
    world.RunFrames(2);
    EXPECT_EQ(in, 1);
    EXPECT_TRUE(menu.WaitingToStartTransitionOut());
}

}  // namespace
