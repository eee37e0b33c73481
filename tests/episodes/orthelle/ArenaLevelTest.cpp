// The arena as the game builds it, played headless to its end: the briefing starts it, the intro
// enemies come, then the waves; a stand-in for the player's weapons strikes every enemy in reach of
// the arena every two seconds, and the match is won once the 300 seconds are over and the last enemy
// is gone, ending in the scoring scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "common/game/VelmoraScore.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "episodes/orthelle/DamageType.h"
#include "episodes/orthelle/qx/EnemyHealth.h"
#include "episodes/orthelle/qx/PlayerHealth.h"
#include "episodes/orthelle/qx/SpawnManager.h"
#include "framework/save/ScoringManager.h"
#include "tests/episodes/orthelle/support/ArenaWorld.h"

namespace {

using namespace OrthelleTest;
using Orthelle::QX::EnemyHealth;

class ArenaLevel : public ArenaWorld {
protected:
    ArenaLevel() {
        realArena = true;
        Engine::Random::InitState(Engine::Random::DefaultSeed);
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
};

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
    auto ending = Orthelle::QX::QXManager::GameEnding.Subscribe(Engine::Delegate<>::Make(this, "won", [&] {
        won = true;
        timerFinished = QX().GameTimerFinished();
        killed = Score().EnemiesKilled;
    }));
    // At most ten minutes of match time.
    for (int round = 0; round < 300 && !won && Orthelle::QX::QXManager::IsInitialized(); ++round) {
        strikes += StrikeAll();
        if (auto* spawns = Orthelle::QX::SpawnManager::Instance()) highestWave = std::max(highestWave, spawns->WaveNumber());
        ASSERT_TRUE(RunMatchSeconds(2.0));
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

}  // namespace
