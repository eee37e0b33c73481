#pragma once
// A pooled shot of the player's arm cannons. It flies straight along its own axis a fixed distance a
// frame (frame time and the game clocks do not change it), returns to its pool when its life in
// engine seconds ends, and acts on what its volume enters: a Basic shot hits once and goes back; the
// Sonic shot flies on through everything it crosses.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "episodes/halvek/WeaponType.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"

namespace Engine {
class Collider;
class Collision;
}  // namespace Engine

namespace Halvek {

class HalvekProjectile : public Engine::Component {
public:
    // Scene settings.
    // Units a frame.
    float speed = 0.0f;
    // Engine seconds.
    float life = 1.0f;
    WeaponType wType = WeaponType::Basic;
    int damage = 0;
    // Degrees a frame about each axis.
    Engine::Vector3 rotateProjectile{0.0f};
    // Colliders with this tag are passed through.
    std::string ignoreTag;
    Engine::Ref<QuorvexVR::Application::Pools::PoolMember> poolMember;

    virtual void ApplyProjectileValues(WeaponType weaponType, int dmg) {
        wType = weaponType;
        damage = dmg;
    }
    void SelfDeSpawn();

    void OnActivate() override;
    void OnDeactivate() override;
    void Tick() override;
    void OnVolumeEnter(Engine::Collider& other) override;
    void OnContactEnter(const Engine::Collision& collision) override;
    bool CallNamed(std::string_view name) override;

protected:
    // Deals the shot's damage to what the collider belongs to; a Sonic shot marks the enemy's health
    // with its impact first.
    void HitTarget(Engine::Collider& other, bool whiteNoise = false);
};

}  // namespace Halvek
