// The turret level as its builder makes it: the scene contract the enemies' shots and the later
// parts rely on (collider names, tags, the pools on the hub), and the check of the lists the
// episode reads without a test at each use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "episodes/halvek/HalvekEnemyProjectile.h"
#include "episodes/halvek/ShieldHaptic.h"
#include "tests/episodes/halvek/support/TurretWorld.h"

namespace {

using namespace HalvekTest;
using Halvek::Content::HalvekScene;

using HalvekSceneContent = TurretWorld;

TEST_F(HalvekSceneContent, TheLevelKeepsTheSceneContractOfThePlayersSide) {
    ASSERT_TRUE(ReachTurret());
    EXPECT_EQ(HalvekScene::Validate(level), std::vector<std::string>{});
    for (const std::string& line : Engine::Log::Lines(Engine::LogLevel::Error)) ADD_FAILURE() << line;

    // Every collider of the player's side is tagged so the player's own shots pass it.
    std::vector<Engine::Collider*> colliders;
    level.player->GetComponentsInChildren(colliders, true);
    std::vector<std::string> names;
    for (const Engine::Collider* collider : colliders) {
        EXPECT_EQ(collider->GetGameObject().Tag(), "Player") << collider->Name();
        names.push_back(collider->Name());
    }
    for (const char* name : {"DodgeCollider", "HeadCollider", "ShieldCollider", "ShieldColliderLaser"})
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    // Each shield collider sits below its arm's cannon with the pulse of that arm's hand.
    for (Engine::GameObject* arm : {level.rightArm.Get(), level.leftArm.Get()}) {
        Engine::Transform* shield = arm->GetTransform().Find("Shield/ShieldCollider");
        ASSERT_NE(shield, nullptr);
        auto* haptic = shield->GetGameObject().GetComponent<Halvek::ShieldHaptic>();
        ASSERT_NE(haptic, nullptr);
        const bool left = arm == level.leftArm;
        EXPECT_EQ(static_cast<bool>(haptic->hapticLeftShieldHit), left);
        EXPECT_EQ(static_cast<bool>(haptic->hapticRightShieldHit), !left);
    }
    EXPECT_NE(world.Find("HalvekPlayerMeleeRange"), nullptr);
    // The hub holds the pools of the player's side and of the enemies' shots and effects.
    auto& hub = Hub();
    for (const auto* pool : {&hub.EnemyProjectilePool, &hub.TurretProjectilePool, &hub.PlayerBeamPlayerProjectilePool,
                             &hub.PlayerWhiteNoisePlayerProjectilePool, &hub.WhiteNoiseFXPool, &hub.DeathObjectPool,
                             &hub.HitImpactPoolPlayerProjectile, &hub.HitImpactPoolEnemyProjectile, &hub.DroneMuzzleFlashPool})
        EXPECT_TRUE(pool->Get() && pool->Get()->IsInitialized());
    // The beam's volume bears the name the enemies' shots know it by, in every copy.
    Engine::GameObject* beam = hub.PlayerBeamPlayerProjectilePool->Spawn(Engine::Vector3(0.0f, -30.0f, 0.0f), Engine::Quat::Identity());
    ASSERT_NE(beam, nullptr);
    EXPECT_NE(beam->GetTransform().Find(Halvek::HalvekEnemyProjectile::BeamName), nullptr);
    EXPECT_EQ(Hub().WeaponHolder.Get(), level.rightArm);
}

TEST_F(HalvekSceneContent, TheBuilderNamesEveryShortOrEmptyList) {
    ASSERT_TRUE(ReachTurret());
    Hub().DisablePlayerLose.emplace_back();
    Left().weapons.resize(1);
    std::swap(Right().weapons[0], Right().weapons[1]);
    world.Destroy(*level.rightArm->GetTransform().Find("Shield/ShieldCollider")->GetGameObject().GetComponent<Halvek::ShieldHaptic>());
    world.Step();
    EXPECT_EQ(HalvekScene::Validate(level), (std::vector<std::string>{
                                                "the object 2 to hide on a loss is missing",
                                                "Right Arm: weapon 0 is not Sonic",
                                                "Right Arm: weapon 1 is not Basic",
                                                "Left Arm has fewer than two weapons",
                                                "a shield collider of Halvek Player has no ShieldHaptic",
                                            }));
}

// A list the scene left with an empty entry: the loss hides what is there and says once what is not.
TEST_F(HalvekSceneContent, ALossWithAnEmptyEntryToHideSkipsItWithOneLine) {
    adjust = [](auto& built) { built.gameplayManager->DisablePlayerLose.insert(built.gameplayManager->DisablePlayerLose.begin(), Engine::Ref<Engine::GameObject>()); };
    ASSERT_TRUE(ReachTurret());
    Engine::Log::Clear();
    Player().TakeDamage(200);
    EXPECT_FALSE(level.hud->ActiveSelf());
    EXPECT_EQ(Engine::Log::Lines(Engine::LogLevel::Error).size(), 1u);
}

}  // namespace
