// The player's weapons through the arena scene: the hand each weapon shows for the layout and
// handedness, a sword swing driven by the controller into an enemy, and a ground dash that impales
// the enemy in its path, is shortened by it and flings it off at the end.
#include <gtest/gtest.h>

#include "episodes/orthelle/prototype/DashArc.h"
#include "episodes/orthelle/prototype/QXRespawn.h"
#include "episodes/orthelle/prototype/ShieldRagdoll.h"
#include "episodes/orthelle/prototype/SwordRagdoll.h"
#include "episodes/orthelle/qx/EnemyHealth.h"
#include "episodes/orthelle/qx/EnemyMove.h"
#include "episodes/orthelle/qx/QXEnemyManager.h"
#include "tests/episodes/orthelle/support/PlayerArena.h"

namespace OrthelleTest {
namespace {

using WeaponsTest = PlayerArena;
using Orthelle::Prototype::SwordRagdoll;

Engine::GameObject& Part(Engine::Transform& rig, const char* path) { return rig.Find(path)->GetGameObject(); }

TEST_F(WeaponsTest, OneControllerShowsTheSwordInThePreferredHandAndTheShieldInTheOther) {
    struct Row {
        Engine::ControllerHandedness hand;
        bool rightSword, rightShield, leftSword, leftShield;
    };
    const Row rows[] = {{Engine::ControllerHandedness::Right, true, false, false, true},
                        {Engine::ControllerHandedness::Left, false, true, true, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(static_cast<int>(row.hand));
        Connect(row.hand);
        ASSERT_TRUE(ReachArena());
        const char* base = "QXMobileHands/";
        auto shown = [&](const char* path) { return Part(Rig(), (std::string(base) + path).c_str()).ActiveSelf(); };
        EXPECT_EQ(shown("Right Hand Rig/Right Hand/Right Sword"), row.rightSword);
        EXPECT_EQ(shown("Right Hand Rig/Right Hand/Right Shield"), row.rightShield);
        EXPECT_EQ(shown("Left Hand Rig/Left Hand/Left Sword"), row.leftSword);
        EXPECT_EQ(shown("Left Hand Rig/Left Hand/Left Shield"), row.leftShield);
        app->LoadGame(0, 0);
        ASSERT_TRUE(world.RunUntil([&] { return Engine::Log::Contains("Level begun: Varnhold") && !Orthelle::QX::QXManager::Instance(); }, 2000));
        Engine::Log::Clear();
    }
}

TEST_F(WeaponsTest, AGroundDashImpalesTheEnemyInItsPathShortensAndFlingsItOffWithDashDamage) {
    ASSERT_TRUE(ReachArena());
    Orthelle::QX::QXEnemyManager::Instance()->meleeTargetPlayerChance = 0;
    auto& sword = *Part(Rig(), "QXMobileHands/Right Hand Rig/Right Hand/Right Sword").GetComponent<SwordRagdoll>();
    // The target 12 m ahead; the enemy stands on the path where the blade passes.
    const Engine::Vector3 start = Rig().Position();
    const Engine::Vector3 target = start + Engine::Vector3(0.0f, 0.0f, 12.0f);
    Engine::GameObject& enemy = SpawnEnemy(start + Engine::Vector3(0.0f, 0.0f, 40.0f));
    auto& move = *enemy.GetComponent<Orthelle::QX::EnemyMove>();
    auto& health = *enemy.GetComponent<Orthelle::QX::EnemyHealth>();
    ASSERT_TRUE(world.RunUntil([&] { return move.CanBeHit(); }, 60 * 4));
    int impaled = 0;
    auto counted = Count(SwordRagdoll::SwordEnemyHit, impaled);
    LookAt(target);
    world.RunFrames(2);
    const Engine::Vector3 blade = sword.GetTransform().Position();
    enemy.GetTransform().SetPosition(Engine::Vector3(blade.x, 0.0f, start.z + 5.0f) + (enemy.GetTransform().Position() - move.GetTransform().Position()));
    const int before = health.CurrentHealth;
    ClickDash();
    ASSERT_TRUE(world.RunUntil([&] { return impaled == 1 || !Dash().IsDashing(); }, 60));
    ASSERT_EQ(impaled, 1);
    EXPECT_EQ(sword.ImpaledEnemies.size(), 1u);
    EXPECT_TRUE(move.KnockedOver());
    // With two enemies allowed per dash the first one halves it.
    EXPECT_NEAR(Dash().TargetPos().z, start.z + 6.0f, 0.05f);
    ASSERT_TRUE(world.RunUntil([&] { return !Dash().IsDashing(); }, 60));
    EXPECT_TRUE(sword.ImpaledEnemies.empty());
    EXPECT_EQ(health.CurrentHealth, before - QX().swordDashDamage);
    EXPECT_NEAR(Rig().Position().z, start.z + 6.0f, 0.06f);
}

}  // namespace
}  // namespace OrthelleTest
