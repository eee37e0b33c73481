// The turret level played through the game's own level flow: it begins when the briefing has
// closed, pauses three ways (the framework's pause, the mirror into the sound, the play area),
// ends once when its script is over or the player is down, waits two seconds of its timeline and
// quits to the scoring scene with its score saved in the hero's table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/game/VelmoraScore.h"
#include "common/time/VelmoraClockController.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/core/Log.h"
#include "episodes/halvek/ReturnToHub.h"
#include "framework/app/TimeManager.h"
#include "framework/save/ScoringManager.h"
#include "framework/ui/Pausing/PauseMenu.h"
#include "framework/ui/UIManager.h"
#include "tests/episodes/halvek/support/TurretWorld.h"

namespace {

using namespace HalvekTest;
using Engine::AudioCallKind;

class TurretFlow : public TurretWorld {
protected:
    Common::Game::VelmoraScore& Result() { return Game().GetScore<Common::Game::VelmoraScore>(); }
    Engine::GlobalClock* GameClock() {
        auto& clocks = app->TimeManager()->GetClockController<Common::Time::VelmoraClockController>();
        return clocks.Clock(Common::Time::ClockId::Game);
    }
    const std::vector<int>& HeroTable() {
        return *app->ScoringManager()->GameSaveDataTracker.GetFinalScoreForLevel(
            QuorvexVR::Application::Game::Scoring::SaveLocation::Halvek);
    }
    void ExpectNoErrors() const {
        for (const std::string& line : Engine::Log::Lines(Engine::LogLevel::Error)) ADD_FAILURE() << line;
    }
};

TEST_F(TurretFlow, PlayBeginsWhenTheBriefingClosesWithTheScriptAndThePlayTimeClockRunning) {
    int running = 0;
    adjust = [&](auto& built) { built.gameManager->gameRunning.AddListener([&] { ++running; }); };
    ASSERT_TRUE(ReachTurret());
    EXPECT_TRUE(level.levelScript->ActiveSelf());
    EXPECT_EQ(running, 1);
    EXPECT_TRUE(Score().TimeKeeperRunning());
    EXPECT_FALSE(Hub().GameIsOver);
    // The clock counts whole seconds of the game manager's timeline, a frame behind it.
    ASSERT_TRUE(RunLevelSeconds(3.0));
    EXPECT_EQ(Score().currentTimeInSeconds, 3);
    EXPECT_EQ(Player().CurrentHp, 100);
    ExpectNoErrors();
}

TEST_F(TurretFlow, WithoutAStarterPlayNeverStartsButTheSceneEventsAreStillRaised) {
    int running = 0, venue = 0;
    adjust = [&](auto& built) {
        built.gameManager->gameStarter.Reset();
        built.gameManager->KrivDifficulty = true;
        built.gameManager->gameRunning.AddListener([&] { ++running; });
        built.gameManager->krivDiffSettings.AddListener([&] { ++venue; });
    };
    ASSERT_TRUE(ReachLevel(TurretGame));
    TakeController();
    world.Step();
    EXPECT_FALSE(Hub().GameStarted);
    EXPECT_FALSE(Score().TimeKeeperRunning());
    EXPECT_EQ(running, 1);
    EXPECT_EQ(venue, 1);
    // The venue difficulty's binding: the player gets its hit points, the maximum stays.
    EXPECT_EQ(Player().CurrentHp, 207);
    EXPECT_EQ(Player().HitPointMax, 100);
    // Input needs play to have started.
    Press();
    EXPECT_FALSE(Right().IsFiring());
}

TEST_F(TurretFlow, TheScriptsEndWinsOnceSavesTheScoreAndQuitsTwoSecondsOfTimelineLater) {
    tuning.scriptSeconds = 2.0f;
    double begun = 0.0;
    adjust = [&](auto& built) { built.gameManager->gameRunning.AddListener([&] { begun = LevelTime(); }); };
    ASSERT_TRUE(ReachTurret());
    Engine::Log::Clear();
    ASSERT_TRUE(world.RunUntil([&] { return Hub().GameIsOver; }, 600));
    const double over = LevelTime();
    EXPECT_NEAR(over - begun, 2.0, 2 * Frame);
    EXPECT_FALSE(Hub().GameStarted);
    EXPECT_FALSE(Score().TimeKeeperRunning());
    EXPECT_TRUE(Result().Win);
    EXPECT_EQ(Result().BaseScore, 0);
    EXPECT_EQ(Result().Negatives, 0);
    EXPECT_EQ(Result().TimeBonus, 10000);
    EXPECT_EQ(Result().FinalScore, 10000);
    EXPECT_EQ(HeroTable().front(), 10000);
    EXPECT_TRUE(Engine::Log::Contains("Final score 10000 of Halvek entered the hero's table at place 1."));
    // A second end (a later loss) changes nothing.
    Hub().GameOver(true);
    EXPECT_TRUE(Result().Win);
    EXPECT_TRUE(level.rightArm->ActiveInHierarchy());

    Audio().ClearRecord();
    double quitAt = 0.0;
    ASSERT_TRUE(world.RunUntil([&] {
        quitAt = LevelTime();
        return Game().CalledGameQuit();
    }, 600));
    EXPECT_NEAR(quitAt - over, 2.0, 2 * Frame);
    EXPECT_EQ(Engine::Log::Count("Level quit: Halvek"), 1u);
    EXPECT_EQ(HeroTable()[1], 0) << "saved once";
    EXPECT_EQ(Audio().CallCount(AudioCallKind::StopAll), 1);
    // Sound paused, then stopped, with the gameplay hub's children hidden between.
    for (Engine::GameObject* child : level.gameplay->Children()) EXPECT_FALSE(child->ActiveSelf()) << child->Name();
    ExpectNoErrors();
}

TEST_F(TurretFlow, PausingDuringTheEndWaitHoldsItUntilTheGameClockRunsAgain) {
    tuning.scriptSeconds = 1.0f;
    ASSERT_TRUE(ReachTurret());
    ASSERT_TRUE(world.RunUntil([&] { return Hub().GameIsOver; }, 600));
    PressAppButton();
    ASSERT_TRUE(Game().IsPaused());
    // The game clock eases to a stop; the wait does not run out however long the pause lasts.
    world.RunFrames(600);
    EXPECT_FALSE(Game().CalledGameQuit());
    EXPECT_TRUE(level.rightArm->ActiveInHierarchy());
    PressAppButton();
    ASSERT_TRUE(world.RunUntil([&] { return !Game().IsPaused(); }, 600));
    EXPECT_FALSE(Game().CalledGameQuit());
    ASSERT_TRUE(world.RunUntil([&] { return Game().CalledGameQuit(); }, 600));
}

TEST_F(TurretFlow, APlayerDownLosesHidesTheArmsAndScoresTheLostHitPointsWithoutTimeBonus) {
    ASSERT_TRUE(ReachTurret());
    Player().TakeDamage(100);
    EXPECT_TRUE(Hub().GameIsOver);
    EXPECT_FALSE(Result().Win);
    EXPECT_EQ(Result().Negatives, -2500);
    EXPECT_EQ(Result().TimeBonus, 0);
    EXPECT_EQ(Result().FinalScore, -2500);
    EXPECT_FALSE(level.rightArm->ActiveInHierarchy());
    EXPECT_FALSE(level.hud->ActiveInHierarchy());
    // The script's win switch after the loss changes nothing.
    ASSERT_TRUE(world.RunUntil([&] { return Game().CalledGameQuit(); }, 600));
    EXPECT_FALSE(Result().Win);
    EXPECT_EQ(HeroTable().front(), 0) << "a negative score does not beat the empty table";
}

// Home from the pause menu unloads the level with play still on: everything is switched off before
// anything is torn down, shots in flight leave quietly, no pool hands anything out on the way, and
// no score is saved.
TEST_F(TurretFlow, LeavingMidLevelSwitchesAllOffFirstAndSavesNothing) {
    ASSERT_TRUE(ReachTurret());
    const Engine::Vector3 head = level.head->GetTransform().Find("HeadCollider")->Position();
    for (float side : {-0.4f, 0.4f, 0.0f}) {
        const Engine::Vector3 from = head + Engine::Vector3(side, 0.0f, 0.5f);
        Hub().EnemyProjectilePool->Spawn(from, Engine::Quat::LookRotation(head + Engine::Vector3(side, 0.0f, -5.0f) - from));
    }
    Press();
    world.RunFrames(5);
    PressAppButton();
    ASSERT_TRUE(Game().IsPaused());
    Engine::Log::Clear();
    app->LoadGame(0, 0);
    ASSERT_TRUE(world.RunUntil([&] { return Engine::Log::Contains("Level begun: Varnhold"); }, 2000));
    for (const std::string& line : Engine::Log::Lines()) EXPECT_FALSE(line.starts_with("Final score ")) << line;
    EXPECT_EQ(HeroTable().front(), 0);
    EXPECT_EQ(Halvek::HalvekGameplayManager::Instance(), nullptr);
    EXPECT_EQ(Halvek::HalvekPlayer::Instance(), nullptr);
    // What the test kept of the level reads as gone, not as freed memory.
    EXPECT_FALSE(level.player);
    EXPECT_FALSE(level.halvekPlayer);
    ExpectNoErrors();
}

// The framework's pause: the pause menu opens, the arm that fires with its shield down stops, the
// one behind its shield is left alone, and the sound is held paused every frame until the menu's
// resume.
TEST_F(TurretFlow, TheFrameworksPauseStopsTheFiringArmsAndHoldsTheSoundPaused) {
    ASSERT_TRUE(ReachTurret());
    Press();
    ASSERT_TRUE(Right().IsFiring());
    Left().StartFiring();
    Left().SetShield();
    Player().leftArmFiring = true;
    Audio().ClearRecord();
    PressAppButton();
    ASSERT_TRUE(Game().IsPaused());
    EXPECT_FALSE(Right().IsFiring());
    EXPECT_FALSE(Player().rightArmFiring);
    EXPECT_TRUE(Left().IsFiring()) << "behind its shield";
    EXPECT_TRUE(Player().leftArmFiring);
    EXPECT_TRUE(Hub().IsPaused);
    const int pausesBefore = Audio().CallCount(AudioCallKind::PauseAll);
    world.RunFrames(10);
    EXPECT_EQ(Audio().CallCount(AudioCallKind::PauseAll), pausesBefore + 10);
    EXPECT_EQ(Audio().CallCount(AudioCallKind::ResumeAll), 0);
    // Resuming starts nothing again; the sound resumes on the first frame after the pause.
    PressAppButton();
    ASSERT_TRUE(world.RunUntil([&] { return !Game().IsPaused(); }, 600));
    world.Step();
    EXPECT_FALSE(Hub().IsPaused);
    EXPECT_EQ(Audio().CallCount(AudioCallKind::ResumeAll), 1);
    EXPECT_FALSE(Right().IsFiring());
}

// The play area: the head leaving it eases the game clocks to a stop without the pause menu and
// without pausing the sound; coming back lifts that pause, and only that one.
TEST_F(TurretFlow, LeavingThePlayAreaPausesTheGameClocksUntilTheHeadIsBack) {
    ASSERT_TRUE(ReachTurret());
    Audio().ClearRecord();
    Hold().headPosition = Engine::Vector3(3.0f, 0.0f, 0.0f);
    world.RunFrames(90);
    EXPECT_TRUE(Game().CanUnpauseFromOutOfArea());
    EXPECT_FALSE(Game().IsPaused());
    EXPECT_FALSE(app->UIManager()->PauseMenu()->Open());
    EXPECT_FLOAT_EQ(GameClock()->LocalTimeScale(), 0.0f);
    const double stood = LevelTime();
    world.RunFrames(30);
    EXPECT_DOUBLE_EQ(LevelTime(), stood);
    EXPECT_EQ(Audio().CallCount(AudioCallKind::PauseAll), 0);
    Hold().headPosition = Engine::Vector3(0.0f);
    world.RunFrames(90);
    EXPECT_FALSE(Game().CanUnpauseFromOutOfArea());
    EXPECT_FLOAT_EQ(GameClock()->LocalTimeScale(), 1.0f);
    EXPECT_GT(LevelTime(), stood);
}

// OutOfAreaPause as the boundary calls it, against the pause menu: 'o' the head goes out, 'b' it comes
// back, 'm' the app button opens or closes the menu.
TEST_F(TurretFlow, TheAreaPauseLeavesThePauseMenusPauseAlone) {
    ASSERT_TRUE(ReachTurret());
    struct Case {
        const char* steps;
        bool pending;
        bool clocksPaused;
    };
    const Case cases[] = {
        {"o", true, true},
        {"oo", true, true},
        {"ob", false, false},
        {"b", false, false},
        {"mo", false, true},
        {"mob", false, true},
        {"omb", false, true},
    };
    auto& clocks = app->TimeManager()->GetClockController<Common::Time::VelmoraClockController>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        for (const char* step = c.steps; *step; ++step) {
            if (*step == 'm') PressAppButton();
            else Game().OutOfAreaPause(*step == 'o');
        }
        EXPECT_EQ(Game().CanUnpauseFromOutOfArea(), c.pending);
        EXPECT_EQ(clocks.GamePaused(), c.clocksPaused);
        // A running game again for the next case.
        if (Game().IsPaused()) {
            PressAppButton();
            ASSERT_TRUE(world.RunUntil([&] { return !Game().IsPaused(); }, 600));
        }
        Game().OutOfAreaPause(false);
        Game().PauseGame(false);
        world.RunFrames(70);
        ASSERT_FALSE(clocks.GamePaused());
    }
}

}  // namespace
