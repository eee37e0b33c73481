#pragma once
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace Engine {
class Collider;
}  // namespace Engine

namespace Halvek {

// A shot the scene places itself (not pooled): it flies along its own axis at the engine's time
// scale, spins, hurts the player at every touch and flies on, and is gone after its life.
class HalvekEnemyCannonProjectile : public Engine::Component {
public:
    static constexpr const char* MeleeRangeName = "HalvekPlayerMeleeRange";
    static constexpr const char* ShieldName = "HalvekShield";

    float speed = 0.0f;
    float speedUpValue = 0.1f;
    float maxSpeed = 2.0f;
    float speedIncreaseTime = 0.1f;
    float life = 0.0f;
    int damage = 0;
    Engine::Vector3 rotateProjectile{0.0f};

    void OnBegin() override;
    void Tick() override;
    void OnVolumeEnter(Engine::Collider& other) override;
};

}  // namespace Halvek
