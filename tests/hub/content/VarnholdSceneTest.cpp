// The hub played as the game plays it: the boot into the intro and the gaze log-in, the console's
// launches through the episode's loading scene, the suits, the hero's welcome after a won episode,
// the link, and the teleport riding whichever pointer is live.
#include <gtest/gtest.h>

#include <string>

#include "common/UILeaderboard.h"
#include "framework/input/ControllerInputs/TouchpadA.h"
#include "framework/input/ControllerInputs/TouchpadB.h"
#include "framework/input/InputManager.h"
#include "framework/input/ReticleSystem/AnimatedPointerReticle.h"
#include "framework/save/PreferencesManager.h"
#include "framework/save/ScoringManager.h"
#include "hub/ar/AR_Manager.h"
#include "tests/hub/support/HubRun.h"

namespace HubTest {
namespace {

using Varnhold::Content::VarnholdScene;
using Common::Game::VelmoraGame;

TEST_F(HubRun, TheFirstBootShowsTheIntroThenTheGazeLogInWhoseDwellOpensTheHomeScreen) {
    ASSERT_TRUE(ReachHub());
    EXPECT_TRUE(Engine::Log::Contains("Varnhold: intro shown."));
    EXPECT_FALSE(Shown("Launch Halvek"));
    ASSERT_TRUE(RunUntilLogged("Varnhold: gaze log-in shown.", 600));
    EXPECT_FALSE(Varnhold::VarnholdManager::loggedIn.In(world));
    ASSERT_TRUE(PointAt(VarnholdScene::LoginButtonName, "Varnhold: home screen shown."));
    EXPECT_TRUE(Varnhold::VarnholdManager::loggedIn.In(world));

    // In order: the intro behind the loading menu, the level begun, the log-in panel, the log-in.
    const std::size_t intro = IndexOf("Varnhold: intro shown."), begun = IndexOf("Level begun: Varnhold"),
                      panel = IndexOf("Varnhold: gaze log-in shown."), login = IndexOf("Varnhold: logged in."),
                      home = IndexOf("Varnhold: home screen shown.");
    EXPECT_LT(intro, begun);
    EXPECT_LT(begun, panel);
    EXPECT_LT(panel, login);
    EXPECT_LT(login, home);

    world.RunFrames(120);
    for (int game = 1; game <= 6; ++game) EXPECT_TRUE(Shown(VarnholdScene::LaunchButtonName(game))) << game;
    EXPECT_FALSE(Shown(VarnholdScene::LoginButtonName));
    EXPECT_TRUE(Hub()->teleport->Enabled());
    auto* markers = world.FindObjectOfType<Varnhold::AR::AR_Manager>();
    ASSERT_NE(markers, nullptr);
    EXPECT_EQ(markers->markers.size(), 4u);
    // The hub asked first, so the run's boot-up value is its default.
    EXPECT_TRUE(app->PreferencesManager()->GetPreference<bool>("Varnhold.BootUp", false).Value());
    EXPECT_TRUE(Engine::Log::Lines(Engine::LogLevel::Error).empty()) << Engine::Log::Lines(Engine::LogLevel::Error).front();
}

// A player who left the hub before logging in (a run sent straight to an episode does) finds the
// intro and its log-in again on the way back, and the console behind it; the run's boot-up value
// stays the one its first hub load fixed.
TEST_F(HubRun, AHubLeftBeforeTheLogInOffersItAgainOnTheWayBack) {
    ASSERT_TRUE(ReachHub());
    app->LoadGame(1, 0);
    ASSERT_TRUE(RunUntilLogged("Level begun: Halvek", 2000, true));
    Engine::Log::Clear();
    app->LoadGame(0, 0);
    ASSERT_TRUE(ReachHub());
    EXPECT_TRUE(Engine::Log::Contains("Varnhold: intro shown."));
    EXPECT_FALSE(Shown("Launch Halvek"));
    ASSERT_TRUE(RunUntilLogged("Varnhold: gaze log-in shown.", 600));
    ASSERT_TRUE(PointAt(VarnholdScene::LoginButtonName, "Varnhold: home screen shown."));
    world.RunFrames(120);
    EXPECT_TRUE(Shown("Launch Halvek"));
    EXPECT_TRUE(app->PreferencesManager()->GetPreference<bool>("Varnhold.BootUp", false).Value());
    EXPECT_TRUE(Engine::Log::Lines(Engine::LogLevel::Error).empty()) << Engine::Log::Lines(Engine::LogLevel::Error).front();
}

// Each console button in turn: the episode comes up behind "LoadGame"; home again, the console is
// there at once, without the intro.
TEST_F(HubRun, EveryLaunchButtonReachesItsEpisodeBehindTheLoadingSceneAndHomeReturnsToTheConsole) {
    ASSERT_TRUE(LogIn());
    const char* scenes[] = {"", "Halvek", "Corvane", "Thalvor", "Zephran", "Orthelle", "Kestamir"};
    for (int game = 1; game <= 6; ++game) {
        SCOPED_TRACE(scenes[game]);
        const std::string loading = "Loading game " + std::to_string(game) + " level 0 behind \"LoadGame\".";
        ASSERT_TRUE(PointAt(VarnholdScene::LaunchButtonName(game), loading));
        ASSERT_TRUE(RunUntilLogged(std::string("Level begun: ") + scenes[game], 2000, true));
        EXPECT_EQ(Record().GameIndex(), game);
        Engine::Log::Clear();
        app->LoadGame(0, 0);
        ASSERT_TRUE(ReachHub());
        EXPECT_TRUE(Engine::Log::Contains("Varnhold: home screen shown."));
        EXPECT_FALSE(Engine::Log::Contains("Varnhold: intro shown."));
        EXPECT_TRUE(Engine::Log::Lines(Engine::LogLevel::Error).empty());
    }
}

TEST_F(HubRun, ALaunchChosenAgainWhileTheHubUnloadsStartsNoSecondSwitch) {
    ASSERT_TRUE(LogIn());
    ASSERT_TRUE(PointAt("Launch Orthelle", "Loading game 5 level 0 behind \"LoadGame\"."));
    // The player keeps choosing while the loading menu comes in and the hub goes.
    while (auto* hub = Hub()) {
        hub->LoadCorvane();
        hub->LoadOrthelle();
        world.Step();
        if (world.GetTime().frameCount > 20000) break;
    }
    ASSERT_TRUE(RunUntilLogged("Level begun: Orthelle", 2000, true));
    EXPECT_EQ(Record().GameIndex(), 5);
    EXPECT_EQ(Engine::Log::Count("Loading game 5 level 0 behind \"LoadGame\"."), 1u);
    EXPECT_TRUE(Engine::Log::Contains("Varnhold: Corvane not launched; a launch is already under way."));
    EXPECT_TRUE(Engine::Log::Lines(Engine::LogLevel::Error).empty());
}

TEST_F(HubRun, ASuitWhoseUnlockIsCompleteShowsFromTheStartOfTheGame) {
    auto& saves = app->ScoringManager()->GameSaveDataTracker;
    saves.UnLockSuitComplete(QuorvexVR::Application::Game::Scoring::SaveLocation::Orthelle);
    ASSERT_TRUE(ReachHub());
    auto shown = [&](const char* name) {
        Engine::GameObject* suit = nullptr;
        world.VisitObjects([&](Engine::GameObject& o) {
            if (o.Name() == name) suit = &o;
        });
        return suit && suit->ActiveSelf();
    };
    EXPECT_TRUE(shown("Suit Orthelle"));
    EXPECT_FALSE(shown("Suit Halvek"));
    EXPECT_FALSE(shown("Suit Thalvor"));
}

// In the hub no hero is being played: each table shows the hero its scene names, not the first slot.
TEST_F(HubRun, EachTableOnTheSideScreensShowsTheHeroItsSceneNames) {
    using QuorvexVR::Application::Game::Scoring::SaveLocation;
    app->ScoringManager()->GameSaveDataTracker.CheckToSaveScore(SaveLocation::Orthelle, 4321);
    ASSERT_TRUE(LogIn());
    std::vector<UILeaderboard*> boards;
    world.FindObjectsOfType(boards);
    ASSERT_EQ(boards.size(), 6u);
    auto board = [&](SaveLocation slot) -> UILeaderboard* {
        for (UILeaderboard* b : boards)
            if (b->saveLocation == slot) return b;
        return nullptr;
    };
    ASSERT_NE(board(SaveLocation::Orthelle), nullptr);
    EXPECT_EQ(board(SaveLocation::Orthelle)->scoreText[0]->text, "4321");
    EXPECT_EQ(board(SaveLocation::Orthelle)->suitUnlockThreshold->text, "20000");
    ASSERT_NE(board(SaveLocation::Thalvor), nullptr);
    EXPECT_EQ(board(SaveLocation::Thalvor)->scoreText[0]->text, "0");
    EXPECT_EQ(board(SaveLocation::Halvek)->suitUnlockThreshold->text, "10000");
}

// The scoring scene marks a won episode on the active-level record; the hub welcomes that hero once.
TEST_F(HubRun, TheHeroIsWelcomedBackOnceAfterAWinAndNotAgainAfterALaterHome) {
    ASSERT_TRUE(LogIn());
    ASSERT_TRUE(PointAt("Launch Orthelle", "Loading game 5 level 0 behind \"LoadGame\"."));
    ASSERT_TRUE(RunUntilLogged("Level begun: Orthelle", 2000, true));
    Record().SimulationWin = true;
    Record().PreviousGame = VelmoraGame::Orthelle;
    app->LoadGame(0, 0);
    ASSERT_TRUE(RunUntilLogged("Varnhold: welcome back, Orthelle.", 2000));
    EXPECT_EQ(Engine::Log::Count("Varnhold: welcome back, Orthelle."), 1u);
    EXPECT_FALSE(Record().SimulationWin);
    ASSERT_TRUE(ReachHub());

    // Into another episode's briefing and straight home, without a result of its own.
    Engine::Log::Clear();
    ASSERT_TRUE(PointAt("Launch Halvek", "Loading game 1 level 0 behind \"LoadGame\"."));
    ASSERT_TRUE(RunUntilLogged("Level begun: Halvek", 2000, true));
    Engine::Log::Clear();
    app->LoadGame(0, 0);
    ASSERT_TRUE(ReachHub());
    world.RunFrames(30);
    EXPECT_EQ(Engine::Log::Count("Varnhold: welcome back, Orthelle."), 0u);
    EXPECT_EQ(Engine::Log::Count("Varnhold: welcome back, Halvek."), 0u);
}

TEST_F(HubRun, TheNewsButtonHandsItsLinkToTheBrowser) {
    ASSERT_TRUE(LogIn());
    ASSERT_TRUE(world.RunUntil([&] { return Shown(VarnholdScene::LinkButtonName); }, 600));
    ASSERT_TRUE(PointAt(VarnholdScene::LinkButtonName, std::string("Test browser: opened ") + VarnholdScene::Link));
    EXPECT_EQ(browser->opened.front(), VarnholdScene::Link);
}

class HubWithController : public HubRun {
protected:
    explicit HubWithController(const char* headset = "GoogleDaydream", bool connected = true) : HubRun(headset, connected) {}
    Engine::GameObject* TeleportParent() const { return Hub()->teleport->GetGameObject().Parent(); }
};

TEST_F(HubWithController, TheTeleportRidesThePointerOfTheLiveHandAndGoesHomeWhenItGoes) {
    namespace Rs = QuorvexVR::Application::Input::ReticleSystem;
    namespace Controls = QuorvexVR::Application::Input::ControllerInputs;
    ASSERT_TRUE(ReachHub());
    Varnhold::VarnholdManager* hub = Hub();
    auto* right = dynamic_cast<Rs::AnimatedPointerReticle*>(hub->GameReticles.Get(Rs::Hand::Right));
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(TeleportParent(), &right->GetGameObject());
    EXPECT_EQ(right->TeleportObject.Get(), hub->teleport.Get());
    EXPECT_TRUE(hub->teleport->GetGameObject().ActiveSelf());
    EXPECT_EQ(hub->teleport->TouchpadInput(), app->InputManager()->GetInput<Controls::TouchpadA>());
    for (const auto& area : hub->freeTeleport) {
        EXPECT_TRUE(area->GetGameObject().ActiveSelf());
        EXPECT_EQ(area->GetTeleport(), hub->teleport.Get());
        EXPECT_EQ(area->PlayerObject(), hub->playerObject.Get());
        EXPECT_TRUE(area->ScreenEffectsProfile() != nullptr);
    }

    Disconnect();
    world.RunFrames(3);
    EXPECT_EQ(TeleportParent(), hub->initialTeleportTransform.Get());
    EXPECT_FALSE(hub->teleport->GetGameObject().ActiveSelf());
    for (const auto& area : hub->freeTeleport) EXPECT_FALSE(area->GetGameObject().ActiveSelf());

    // The player switches the controller to the left hand.
    Connect(Engine::ControllerHandedness::Left);
    world.RunFrames(3);
    auto* left = hub->GameReticles.Get(Rs::Hand::Left);
    ASSERT_NE(left, nullptr);
    EXPECT_EQ(TeleportParent(), &left->GetGameObject());
    EXPECT_EQ(hub->teleport->TouchpadInput(), app->InputManager()->GetInput<Controls::TouchpadB>());
}

TEST_F(HubWithController, SwitchingTheGameReticlesOnAgainChangesNothing) {
    ASSERT_TRUE(ReachHub());
    Varnhold::VarnholdManager* hub = Hub();
    const std::size_t handlers = hub->GameReticles.ReticleHasChanged.Count();
    Engine::GameObject* holder = hub->initialTeleportTransform.Get();
    hub->SetInitializeGameReticles(true);
    EXPECT_EQ(hub->GameReticles.ReticleHasChanged.Count(), handlers);
    EXPECT_EQ(hub->initialTeleportTransform.Get(), holder);
    EXPECT_EQ(holder->Name(), "Teleport Holder");
}

class HubOnGearVr : public HubWithController {
protected:
    HubOnGearVr() : HubWithController("SamsungGearVr", false) {}
};

TEST_F(HubOnGearVr, WithoutAControllerThePopupAsksForOneUntilItConnects) {
    ASSERT_TRUE(ReachHub());
    Engine::GameObject* popup = Hub()->pleaseActivateControllerPopup.Get();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->ActiveSelf());
    Connect(Engine::ControllerHandedness::Right);
    world.RunFrames(3);
    EXPECT_FALSE(popup->ActiveSelf());
}

}  // namespace
}  // namespace HubTest
