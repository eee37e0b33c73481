// The arena level as the game reaches it, with its enemy content: what the content builds, and the
// first wave coming out of the pools once play begins.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "episodes/orthelle/content/EnemyContent.h"
#include "episodes/orthelle/content/OrthelleScene.h"
#include "episodes/orthelle/qx/EnemyAttack.h"
#include "episodes/orthelle/qx/EnemyHealth.h"
#include "episodes/orthelle/qx/EnemyMove.h"
#include "episodes/orthelle/qx/EnemyProjectile.h"
#include "episodes/orthelle/qx/QXManager.h"
#include "episodes/orthelle/qx/SpawnManager.h"
#include "framework/blocks/Pool.h"
#include "tests/common/support/GameWorld.h"

namespace OrthelleTest {
namespace {

namespace QX = Orthelle::QX;
using Orthelle::Content::EnemyContent;
using Orthelle::Content::OrthelleScene;

// The constructor registers the scene builder, so it is in place before a test calls ReachLevel.
// The builder captures the fixture and reads skipIntro when the scene is built, not when it is
// registered, so a test may change the field up to the ReachLevel call; a later change has no
// effect on the scene already built.
class EnemyContentTest : public CommonTest::GameWorld {
protected:
    EnemyContentTest() {
        // The arena as the game builds it; the intro is skipped unless a test keeps it.
        world.GetRegistry().Register(OrthelleScene::SceneName, [this](Engine::Scene& scene) {
            OrthelleScene::Build(scene);
            // Set after Build, because the state component exists only once the scene has been
            // built. A scene without one is left as it is.
            if (auto* state = ArenaState(scene)) state->SkipIntro = skipIntro;
        });
    }
    bool skipIntro = true;
    // Searches the given scene root by root, inactive objects included, and returns the first
    // state component found, or null when there is none.
    static QX::QXManager* ArenaState(Engine::Scene& scene) {
        for (Engine::GameObject* root : scene.RootObjects())
            if (auto* state = root->GetComponentInChildren<QX::QXManager>(true)) return state;
        return nullptr;
    }
};

TEST_F(EnemyContentTest, ArenaLevelHoldsItsEnemiesInPoolsAndSendsTheFirstWaveOnceThePlayBegins) {
    ASSERT_TRUE(ReachLevel(5));
    auto& spawns = *QX::SpawnManager::Instance();
    auto& state = *QX::QXManager::Instance();
    EXPECT_TRUE(world.GetSubsystem<Engine::NavMesh>().HasMesh());
    auto& melee = *spawns.MeleeEnemyPool;
    auto& shooters = *spawns.ShooterEnemyPool;
    // Waiting and spawned enemies are added together, so the total equals the pool's size however
    // many are already out.
    EXPECT_EQ(melee.InactiveCount() + melee.SpawnedCount(), static_cast<std::size_t>(EnemyContent::MeleePoolSize));
    EXPECT_EQ(shooters.InactiveCount() + shooters.SpawnedCount(), static_cast<std::size_t>(EnemyContent::ShooterPoolSize));
    std::vector<QX::EnemyAttack*> attacks;
    // The flag takes in inactive objects too; enemies waiting in a pool would otherwise be left
    // out of the count.
    world.FindObjectsOfType<QX::EnemyAttack>(attacks, true);
    int shootersSeen = 0;
    for (QX::EnemyAttack* attack : attacks) {
        // Each enemy with an EnemyAttack must carry an EnemyMove on the same object, since the
        // result is used without a null check.
        if (attack->GetComponent<QX::EnemyMove>()->EnemyType != Orthelle::EnemyType::Shooter) continue;
        ++shootersSeen;
        std::vector<QX::EnemyProjectile*> shots;
        attack->GetGameObject().GetComponentsInChildren<QX::EnemyProjectile>(shots, true);
        EXPECT_EQ(shots.size(), static_cast<std::size_t>(EnemyContent::ProjectilesPerShooter));
    }
    // The intro's shooters are objects of their own beside the pooled ones, so the level holds the
    // sum of both.
    EXPECT_EQ(shootersSeen, EnemyContent::ShooterPoolSize + EnemyContent::IntroShooters);
    EXPECT_EQ(state.IntroEnemies.size(), static_cast<std::size_t>(EnemyContent::IntroMelee + EnemyContent::IntroShooters));

    // Play has begun with the intro skipped: the first wave comes 1.5 s later, from the pools.
    ASSERT_TRUE(world.RunUntil([&] { return !state.Enemies().empty(); }, 60 * 3));
    EXPECT_GT(melee.SpawnedCount() + shooters.SpawnedCount(), 0u);
    // Twenty seconds at 60 frames a second, 1200 frames, give later waves time to push against the
    // limit on living enemies.
    world.RunFrames(60 * 20);
    // The bound leaves room for two enemies above maxAllowedEnemies, so this does not hold the
    // limit to be exact.
    EXPECT_LE(static_cast<int>(state.Enemies().size()), spawns.maxAllowedEnemies + 2);
    // The message after << is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(Engine::Log::Lines(Engine::LogLevel::Error).empty()) << Engine::Log::Lines(Engine::LogLevel::Error).front();
}

TEST_F(EnemyContentTest, IntroEnemiesAreDestroyedWhenKilledAndTheLastOneBringsTheFirstWave) {
    // Must come before ReachLevel, which builds the scene and reads the flag.
    skipIntro = false;
    ASSERT_TRUE(ReachLevel(5));
    auto& state = *QX::QXManager::Instance();
    auto& spawns = *QX::SpawnManager::Instance();
    const std::size_t intro = state.IntroEnemies.size();
    // Waits for every intro enemy to be among the living; killing them earlier would miss those
    // not yet released.
    ASSERT_TRUE(world.RunUntil([&] { return state.Enemies().size() == intro; }, 60 * 5));
    EXPECT_TRUE(state.IntroActive());
    world.Step();  // the last one released has started
    // A copy, because the deaths below empty state.Enemies(), and the loop must not walk a list
    // that changes under it.
    const QX::QXManager::EnemyList living = state.Enemies();
    for (const auto& enemy : living) enemy->GetComponent<QX::EnemyHealth>()->TakeDamage(10000, Orthelle::DamageType::none);
    ASSERT_TRUE(world.RunUntil([&] { return state.Enemies().empty(); }, 60 * 3));
    EXPECT_FALSE(state.IntroActive());
    world.Step();
    // IntroEnemies keeps its entries after the deaths; a handle tests false once its object has
    // been destroyed.
    for (const auto& enemy : state.IntroEnemies) EXPECT_FALSE(enemy) << "an intro enemy outlived its death";
    // The first wave, from the pools, after the spawn manager's first delay.
    EXPECT_EQ(spawns.MeleeEnemyPool->SpawnedCount() + spawns.ShooterEnemyPool->SpawnedCount(), 0u);
    ASSERT_TRUE(world.RunUntil([&] { return !state.Enemies().empty(); }, 60 * 3));
    EXPECT_GT(spawns.MeleeEnemyPool->SpawnedCount() + spawns.ShooterEnemyPool->SpawnedCount(), 0u);
    EXPECT_EQ(spawns.WaveNumber(), 1);
}

}  // namespace
}  // namespace OrthelleTest
