/*
 * Steers a hittable projectile through its rigidbody: OnCreate finds the body and the main
 * camera's object, LaunchHoming records the boss's velocity, and each PhysicsTick sets the
 * velocity afresh and turns the body towards the camera.
 */
#include "episodes/thalvor/boss/BossProjectile.h"

#include <fmt/format.h>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"

namespace Thalvor::Boss {

void BossProjectile::OnCreate() {
    // The base must run too: it prepares the hit event and finds the collider.
    HittableBase::OnCreate();
    _thisTransform.Reset(&GetGameObject());
    _rigidbody.Reset(GetComponent<Engine::Rigidbody>());
    if (Engine::Camera* camera = GetWorld().MainCamera()) _target.Reset(&camera->GetGameObject());
}

void BossProjectile::LaunchHoming(const Engine::Vector3& bossVelocity) {
    _bossVelocity = bossVelocity;
    Engine::Log::Info(fmt::format(" LaunchHoming! velocity of boss: ({0:.1f}, {1:.1f}, {2:.1f})", bossVelocity.x,
                                  bossVelocity.y, bossVelocity.z));
}

void BossProjectile::PhysicsTick() {
    const Engine::GameObject* target = _target.Get();
    Engine::Rigidbody* body = _rigidbody.Get();
    if (!target || !body) return;
    const Engine::Transform& self = GetTransform();
    // Uses the heading from before this step's turn. Facing +z at 100 with a boss velocity of 20
    // along z gives 120.
    body->SetVelocity(self.Forward() * _velocity + _bossVelocity);
    const Engine::Quaternion look = Engine::Quat::LookRotation(target->GetTransform().Position() - self.Position());
    body->MoveRotation(Engine::Quat::RotateTowards(self.Rotation(), look, _torque));
}


}  // namespace Thalvor::Boss
