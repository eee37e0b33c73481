#pragma once
// A homing projectile of the boss: a hittable part on a body of its own that, every physics step,
// flies forward at its speed plus the boss's velocity at its launch and turns towards the camera by
// at most `_torque` degrees.
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "episodes/thalvor/boss/HittableBase.h"

namespace Engine {
class Rigidbody;
}

namespace Thalvor::Boss {

class BossProjectile : public HittableBase {
public:
    BossProjectile() { numHitsToKill = 1; }

    float _velocity = 100.0f;
    Engine::Vector3 _bossVelocity{0.0f};
    float _torque = 10.0f;
    Engine::Ref<Engine::GameObject> _target;
    Engine::Ref<Engine::Rigidbody> _rigidbody;
    Engine::Ref<Engine::GameObject> _thisTransform;

    void OnCreate() override;
    void LaunchHoming(const Engine::Vector3& bossVelocity);
    void PhysicsTick() override;
};

}  // namespace Thalvor::Boss
