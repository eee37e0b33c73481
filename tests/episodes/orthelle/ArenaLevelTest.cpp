// The arena as the game builds it, played headless to its end: the briefing starts it, the intro
// enemies come, then the waves; a stand-in for the player's weapons strikes every enemy in reach of
// the arena every two seconds, and the match is won once the 300 seconds are over and the last enemy
// is gone, ending in the scoring scene. Left undefended, the intro enemies beat the player down, or
// with the intro skipped the waves bring the tower down, and the match is lost; the waves and the
// defence timer start when the intro is over, or with play when the intro is skipped, and stand
// still while the game is paused. With the player's own rig, a melee
// enemy's claw is only out in its blows: the raised shield counts the blows, not the flights past it;
// paused, an attacking enemy holds its pose and its blow until play resumes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/game/VelmoraScore.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/navigation/NavMeshAgent.h"
#include "episodes/orthelle/DamageType.h"
#include "episodes/orthelle/prototype/QXMobileHandsController.h"
#include "episodes/orthelle/qx/EnemyAttack.h"
#include "episodes/orthelle/qx/EnemyHealth.h"
#include "episodes/orthelle/qx/PlayerHealth.h"
#include "episodes/orthelle/qx/QXEnemyManager.h"
#include "episodes/orthelle/qx/SpawnManager.h"
#include "episodes/orthelle/qx/TowerHealth.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"
#include "framework/save/ScoringManager.h"
#include "tests/episodes/orthelle/support/ArenaWorld.h"
#include "tests/episodes/orthelle/support/PlayerArena.h"

namespace {

using namespace OrthelleTest;
using Orthelle::QX::EnemyHealth;
using Orthelle::QX::PlayerHealth;
using Orthelle::QX::QXManager;

constexpr double FrameTime = 1.0 / 60.0;

class ArenaLevel : public ArenaWorld {
protected:
    ArenaLevel() {
        realArena = true;
    }

    // One sword blow on every living enemy that is not dying yet.
    int StrikeAll() {
        int struck = 0;
        for (Engine::GameObject* enemy : Living()) {
            EnemyHealth* health = enemy->GetComponent<EnemyHealth>();
            if (!health || health->Dying()) continue;
            health->TakeDamage(QX().swordDamage, Orthelle::DamageType::sword);
            ++struck;
        }
        return struck;
    }

    // The living enemies that came from the spawn points' pools (not the scene's intro enemies).
    int LivingFromPools() const {
        int n = 0;
        for (const Engine::GameObject* enemy : Living()) n += enemy->GetComponent<QuorvexVR::Application::Pools::PoolMember>() ? 1 : 0;
        return n;
    }
    // The controller's app button, pressed and let go: opens the pause menu, or resumes from it.
    void PressAppButton() {
        auto& input = world.GetSubsystem<Engine::InputSystem>().Frame();
        input.controller.appButtonState = true;
        world.Step();
        input.controller.appButtonState = false;
        world.Step();
    }
    const Common::Game::VelmoraScore& Result() const { return Manager()->GetScore<Common::Game::VelmoraScore>(); }
    static void SkipIntro(Orthelle::Content::OrthelleScene::Arena& arena) {
        arena.managers->GetComponent<QXManager>()->SkipIntro = true;
    }
};

TEST_F(ArenaLevel, UndefendedTheIntroEnemiesBeatThePlayerDownAndTheMatchIsLost) {
    ASSERT_TRUE(ReachArena());
    std::vector<int> healths;
    int deaths = 0;
    auto hits = PlayerHealth::QXHealthUpdated.In(world).Subscribe(
        Engine::Delegate<int>::Make(this, "hit", [&](int health) { healths.push_back(health); }));
    auto died = PlayerHealth::PlayerDied.In(world).Subscribe(Engine::Delegate<>::Make(this, "died", [&] { ++deaths; }));
    // Three melee blows of 5 and a shot of 10 now and then: the player lasts well under a minute.
    ASSERT_TRUE(world.RunUntil([&] { return Manager()->MatchEnded(); }, 60 * 60));
    ASSERT_GE(healths.size(), 10u);
    EXPECT_TRUE(std::is_sorted(healths.rbegin(), healths.rend()));
    EXPECT_LE(healths.back(), 0);
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(Result().Win);
    // No intro enemy died, so the intro never ended: no wave came and the defence timer never ran.
    EXPECT_TRUE(QX().IntroActive());
    EXPECT_FLOAT_EQ(QX().GameTimer(), 0.0f);
    EXPECT_EQ(LivingFromPools(), 0);
    EXPECT_EQ(Living().size(), 4u);
    const int remaining = PlayerHealth::Instance()->CurrentHealth;
    EXPECT_EQ(Engine::Log::Count("***** BEGINNING SCORE LOG *****"), 1u);
    EXPECT_TRUE(Engine::Log::Contains("Remaining Tower Health: 1000"));
    EXPECT_TRUE(Engine::Log::Contains("Remaining Player Health: " + std::to_string(remaining)));
    EXPECT_TRUE(Engine::Log::Contains("Enemies Killed: 0, with mult: 0"));
    EXPECT_TRUE(Engine::Log::Contains("Time Elapsed: 0"));
    EXPECT_EQ(Engine::Log::Count("Level quit: Orthelle"), 1u);
    const int finalScore = Result().FinalScore;
    EXPECT_LT(finalScore, 0);

    // The enemies stand down; the scoring scene follows with the loss.
    ASSERT_TRUE(RunLevelSeconds(3.0));
    EXPECT_EQ(PlayerHealth::Instance()->CurrentHealth, remaining);
    ASSERT_TRUE(RunUntilLogged("Menu \"EndGame Menu\" may close"));
    const auto* last = app->ScoringManager()->GetLastScore<Common::Game::VelmoraScore>();
    ASSERT_NE(last, nullptr);
    EXPECT_FALSE(last->Win);
    EXPECT_EQ(last->FinalScore, finalScore);
    for (const std::string& line : Engine::Log::Lines(Engine::LogLevel::Error)) ADD_FAILURE() << line;
}

TEST_F(ArenaLevel, UndefendedTheWavesBringTheTowerDownAndTheMatchIsLostAfterTheOutro) {
    // Nearly every enemy goes for the tower, so the test does not hang on the draws.
    adjust = [](Orthelle::Content::OrthelleScene::Arena& arena) {
        SkipIntro(arena);
        auto* enemies = arena.managers->GetComponent<Orthelle::QX::QXEnemyManager>();
        enemies->meleeTargetPlayerChance = 1;
        enemies->rangedTargetPlayerChance = 1;
    };
    ASSERT_TRUE(ReachArena());
    // Only the tower is under test: the player outlasts the match.
    PlayerHealth::Instance()->CurrentHealth = 1 << 20;
    auto* tower = Orthelle::QX::TowerHealth::Instance();
    // At most ten minutes of match time.
    ASSERT_TRUE(world.RunUntil([&] { return tower->TowerDestroyed(); }, 600 * 60));
    EXPECT_EQ(tower->CurrentState(), 4);
    EXPECT_FALSE(Manager()->MatchEnded());
    const double destroyed = LevelTime();
    ASSERT_TRUE(world.RunUntil([&] { return Manager()->MatchEnded(); }, 600));
    EXPECT_NEAR(LevelTime() - destroyed, tower->WaitToFireEndWipe, FrameTime + 1e-6);
    EXPECT_FALSE(Result().Win);
    EXPECT_TRUE(Engine::Log::Contains("Remaining Tower Health: " + std::to_string(tower->CurrentHealth())));
    EXPECT_EQ(Engine::Log::Count("Level quit: Orthelle"), 1u);
    ASSERT_TRUE(RunUntilLogged("Menu \"EndGame Menu\" may close"));
    EXPECT_FALSE(app->ScoringManager()->GetLastScore<Common::Game::VelmoraScore>()->Win);
    for (const std::string& line : Engine::Log::Lines(Engine::LogLevel::Error)) ADD_FAILURE() << line;
}

TEST_F(ArenaLevel, TheLastIntroDeathStartsTheTimerAndTheFirstWaveComesAfterItsDelay) {
    ASSERT_TRUE(ReachArena());
    ASSERT_TRUE(world.RunUntil([&] { return Living().size() == 4u; }, 120));
    for (Engine::GameObject* enemy : Living()) enemy->GetComponent<EnemyHealth>()->TakeDamage(10000, Orthelle::DamageType::none);
    // The intro lasts until the last of them has gone, 2.5 s after its death blow.
    ASSERT_TRUE(RunLevelSeconds(2.4));
    EXPECT_TRUE(QX().IntroActive());
    EXPECT_FALSE(QX().GameTimerRunning());
    ASSERT_TRUE(world.RunUntil([&] { return !QX().IntroActive(); }, 30));
    EXPECT_TRUE(QX().Enemies().empty());
    EXPECT_TRUE(QX().GameTimerRunning());
    const double introEnded = LevelTime();
    ASSERT_TRUE(world.RunUntil([&] { return LivingFromPools() > 0; }, 600));
    const double delay = Orthelle::QX::SpawnManager::Instance()->firstSpawnDelay;
    EXPECT_NEAR(LevelTime() - introEnded, delay, FrameTime + 1e-6);
    EXPECT_NEAR(QX().GameTimer(), delay, FrameTime + 1e-6);
    EXPECT_EQ(Orthelle::QX::SpawnManager::Instance()->WaveNumber(), 1);
}

TEST_F(ArenaLevel, WithTheIntroSkippedPlayStartsTheTimerAndTheWavesAndATunedTimerEndsEarly) {
    adjust = &ArenaLevel::SkipIntro;
    tuning.gameWinTimer = 4;
    ASSERT_TRUE(ReachArena());
    EXPECT_FALSE(QX().IntroActive());
    EXPECT_TRUE(QX().GameTimerRunning());
    // Running since play began, a few frames ago.
    EXPECT_GT(QX().GameTimer(), 0.0f);
    EXPECT_LT(QX().GameTimer(), 0.25f);
    ASSERT_TRUE(world.RunUntil([&] { return LivingFromPools() > 0; }, 600));
    EXPECT_NEAR(QX().GameTimer(), Orthelle::QX::SpawnManager::Instance()->firstSpawnDelay, 2 * FrameTime);
    // The intro enemies stay where the scene put them.
    EXPECT_EQ(Living().size(), static_cast<std::size_t>(LivingFromPools()));
    // The shortened defence runs out; the wave's enemies keep the match going into overtime.
    ASSERT_TRUE(RunLevelSeconds(3.0));
    EXPECT_TRUE(QX().GameTimerFinished());
    EXPECT_FLOAT_EQ(QX().GameTimer(), 4.0f);
    EXPECT_FALSE(Manager()->MatchEnded());
}

TEST_F(ArenaLevel, PausingStopsTheDefenceTimerAndTheFlyingEnemiesUntilPlayResumes) {
    adjust = &ArenaLevel::SkipIntro;
    ASSERT_TRUE(ReachArena());
    // An enemy of the first wave on its way to the player or the tower.
    auto flying = [&] {
        for (const Engine::GameObject* enemy : Living()) {
            const auto* agent = enemy->GetComponent<Engine::NavMeshAgent>();
            if (agent && agent->Enabled() && glm::length(agent->Velocity()) > 1.0f) return true;
        }
        return false;
    };
    ASSERT_TRUE(world.RunUntil(flying, 20 * 60));
    auto positions = [&] {
        std::vector<Engine::Vector3> out;
        for (const Engine::GameObject* enemy : Living()) out.push_back(enemy->GetTransform().Position());
        return out;
    };
    PressAppButton();
    ASSERT_TRUE(Manager()->IsPaused());
    // The level clock eases to a stop over a second; from then on nothing of the match moves.
    world.RunFrames(75);
    const float timer = QX().GameTimer();
    const double clock = LevelTime();
    const std::vector<Engine::Vector3> held = positions();
    world.RunFrames(180);
    EXPECT_FLOAT_EQ(QX().GameTimer(), timer);
    EXPECT_DOUBLE_EQ(LevelTime(), clock);
    EXPECT_EQ(positions(), held);

    PressAppButton();
    ASSERT_TRUE(world.RunUntil([&] { return !Manager()->IsPaused(); }, 600));
    ASSERT_TRUE(RunLevelSeconds(1.0));
    EXPECT_NEAR(QX().GameTimer(), timer + (LevelTime() - clock), 1e-3);
    EXPECT_NE(positions(), held);
}

TEST_F(ArenaLevel, DefendedByTheTestAidTheArenaIsWonAfterItsWavesAndReachesTheScoringScene) {
    ASSERT_TRUE(ReachArena());
    // The player stands on the floor among the melee enemies and does not fight back here: only the
    // defence by the test aid is under test, so the player outlasts the match.
    Orthelle::QX::PlayerHealth::Instance()->CurrentHealth = 1 << 20;
    ASSERT_TRUE(QX().IntroActive());
    ASSERT_TRUE(Orthelle::QX::QXManager::IsInitialized());
    ASSERT_FALSE(QX().Enemies().empty());
    int strikes = 0;
    int highestWave = 1;
    // What the match stood at when it was won, read before the arena unloads behind the scoring menu.
    bool won = false, timerFinished = false;
    int killed = 0;
    auto ending = Orthelle::QX::QXManager::GameEnding.In(world).Subscribe(Engine::Delegate<>::Make(this, "won", [&] {
        won = true;
        timerFinished = QX().GameTimerFinished();
        killed = Score().EnemiesKilled;
    }));
    // At most ten minutes of match time.
    for (int round = 0; round < 300 && !won && Orthelle::QX::QXManager::IsInitialized(); ++round) {
        strikes += StrikeAll();
        if (auto* spawns = Orthelle::QX::SpawnManager::Instance()) highestWave = std::max(highestWave, spawns->WaveNumber());
        ASSERT_TRUE(RunLevelSeconds(2.0));
    }
    ASSERT_TRUE(won);
    EXPECT_TRUE(timerFinished);
    EXPECT_GT(highestWave, 2);
    EXPECT_GT(killed, 10);
    EXPECT_GT(strikes, killed);
    ASSERT_TRUE(RunUntilLogged("Menu \"EndGame Menu\" may close"));
    const auto* last = app->ScoringManager()->GetLastScore<Common::Game::VelmoraScore>();
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->Win);
    EXPECT_EQ(last->TimeBonus, 3000);
    EXPECT_GT(last->FinalScore, 3000);
    EXPECT_EQ(Engine::Log::Count("***** BEGINNING SCORE LOG *****"), 1u);
    for (const std::string& line : Engine::Log::Lines(Engine::LogLevel::Error)) ADD_FAILURE() << line;
}

// The arena with the player's own rig and hands, one controller held in the right hand.
class ArenaPlayerLevel : public PlayerArena {
protected:
    // Looks ahead (+z) and raises the shield with a stroke toward the top of the pad.
    void RaiseShield() {
        Look({0.0f, 0.0f, 1.0f});
        world.RunFrames(2);
        StrokeUp();
        ASSERT_TRUE(Orthelle::Prototype::QXMobileHandsController::Instance()->IsBlocking());
    }
    // The controller's app button, pressed and let go: opens the pause menu, or resumes from it.
    void PressAppButton() {
        Controller().appButtonState = true;
        world.Step();
        Controller().appButtonState = false;
        world.Step();
    }
    bool Paused() const { return CurrentGameManager()->IsPaused(); }
};

TEST_F(ArenaPlayerLevel, AMeleeEnemyFlyingInPastARaisedShieldCountsABlockForEachBlowAndNoneForTheFlight) {
    ASSERT_TRUE(ReachArena());
    RaiseShield();
    Engine::GameObject& enemy = SpawnEnemy(Rig().Position() + Engine::Vector3(0.0f, 0.0f, 5.0f));
    auto& score = Score();
    const int blocksBefore = score.AttacksBlockedWithShield;
    int hits = 0;
    auto hurt = PlayerHealth::QXHealthUpdated.In(world).Subscribe(Engine::Delegate<int>::Make(this, "hurt", [&](int) { ++hits; }));
    // It takes flight, crosses the shield's reach on its way in and lands: no blow yet, nothing blocked.
    const auto& attack = *enemy.GetComponent<Orthelle::QX::EnemyAttack>();
    ASSERT_TRUE(world.RunUntil([&] { return attack.CanDamage(); }, 60 * 15));
    EXPECT_EQ(score.AttacksBlockedWithShield, blocksBefore);
    EXPECT_EQ(hits, 0);
    // Each blow meets the shield once on its way to the body, which it still hurts.
    RunSeconds(7.0);
    EXPECT_GE(hits, 2);
    EXPECT_EQ(score.AttacksBlockedWithShield - blocksBefore, hits);
}

TEST_F(ArenaPlayerLevel, PausedAnAttackingEnemyHoldsItsPoseAndItsBlowUntilPlayResumes) {
    ASSERT_TRUE(ReachArena());
    RaiseShield();
    Engine::GameObject& enemy = SpawnEnemy(Rig().Position() + Engine::Vector3(0.0f, 0.0f, 5.0f));
    auto& player = *PlayerHealth::Instance();
    const int full = player.CurrentHealth;
    ASSERT_TRUE(world.RunUntil([&] { return player.CurrentHealth < full; }, 60 * 15));
    // Paused as its next blow begins.
    const auto& attack = *enemy.GetComponent<Orthelle::QX::EnemyAttack>();
    ASSERT_TRUE(world.RunUntil([&] { return !attack.CanDamage(); }, 60 * 4));
    ASSERT_TRUE(world.RunUntil([&] { return attack.CanDamage(); }, 60 * 4));
    PressAppButton();
    ASSERT_TRUE(Paused());
    // The level clock eases to a stop over a second; from then on the enemy neither moves nor strikes.
    world.RunFrames(75);
    const auto& animator = *enemy.GetComponent<Engine::Animator>();
    const Engine::AnimatorStateInfo pose = animator.GetCurrentAnimatorStateInfo();
    const int health = player.CurrentHealth;
    const int blocks = Score().AttacksBlockedWithShield;
    world.RunFrames(60 * 4);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().name, pose.name);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, pose.normalizedTime);
    EXPECT_EQ(player.CurrentHealth, health);
    EXPECT_EQ(Score().AttacksBlockedWithShield, blocks);

    PressAppButton();
    ASSERT_TRUE(world.RunUntil([&] { return !Paused(); }, 600));
    ASSERT_TRUE(world.RunUntil([&] { return player.CurrentHealth < health; }, 60 * 5));
    EXPECT_GT(Score().AttacksBlockedWithShield, blocks);
}

}  // namespace
