#pragma once
// The pooled shot of the turret episode's enemies. A shooter takes it from a pool, places it at its
// muzzle and turns it toward the player's head; it then flies straight along its own axis at its
// timeline's pace. The player dodges it (it passes the dodge volume and ends elsewhere), blocks it
// with an arm shield, shoots it down with the Basic beam, or is hit. Blocks and dodges count for the
// score. While it flies the player's off-screen indicator may track it; it goes back to its pool when
// its life on the episode's timeline ends or on its first contact that stops it.
#include <string>

#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "engine/physics/Collider.h"
#include "engine/ui/OffScreenIndicator.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"

namespace Engine {
class Timeline;
}

namespace Halvek {

class HalvekGameplayManager;

class HalvekEnemyProjectile : public Engine::Component {
public:
    enum class ProjectileType { Drone = 0, Turret = 1 };

    // Collider names of the player's side.
    static constexpr const char* LaserShieldName = "ShieldColliderLaser";
    static constexpr const char* MeleeRangeName = "HalvekPlayerMeleeRange";
    static constexpr const char* DodgeColliderName = "DodgeCollider";
    static constexpr const char* ShieldColliderName = "ShieldCollider";
    static constexpr const char* BeamName = "HalvekBeam";

    // Scene settings.
    // Which haptic pattern a player hit plays.
    ProjectileType projectileType = ProjectileType::Drone;
    // Distance a frame, times the timeline's time scale.
    float speed = 0.0f;
    // Colliders with this tag are passed through.
    std::string ignoreTag;
    float speedUpValue = 0.1f;
    float maxSpeed = 2.0f;
    float speedIncreaseTime = 0.1f;
    // Seconds of the episode's timeline until it goes back to its pool.
    float life = 1.0f;
    int damage = 0;
    // Degrees a frame about each axis.
    Engine::Vector3 rotateProjectile{0.0f};
    // The player's indicator, taken at each activation.
    Engine::Ref<Engine::OffScreenIndicator> oSIndicator;
    // Off for the first colliderActiTime of each life, so nothing near the muzzle is hit.
    Engine::Ref<Engine::Collider> colliderActivate;
    // A player hit plays the heavy damage sound.
    bool heavyDamage = false;
    float colliderActiTime = 0.1f;
    Engine::Ref<QuorvexVR::Application::Pools::PoolMember> poolMember;
    // A hit by the player's beam removes it.
    bool projectileHitDespawns = false;
    Engine::BindableEvent<> collidePlayerProjectile;
    Engine::BindableEvent<> collidePlayerShield;

    void OnActivate() override;
    void OnDeactivate() override;
    void Tick() override;
    void OnVolumeEnter(Engine::Collider& other) override;

    // It passed the player's dodge volume and nothing has stopped it since.
    bool Dodged() const { return dodged; }

private:
    Engine::Routine Life();
    Engine::Routine ArmCollider();
    void ReturnToPool();
    void Impact();
    void ShieldBlock(Engine::Collider& shield);

    Engine::Ref<HalvekGameplayManager> halvekGameplaymanagerRef;
    Engine::Ref<Engine::Timeline> timeline;
    bool dodged = false;
};

}  // namespace Halvek
