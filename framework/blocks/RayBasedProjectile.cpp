/*
 * Fires rays from a muzzle, singly or in a repeating routine. Both paths end in FireRayProjectile,
 * which shows the beam, has RaycastHit refill `hit`, then reads it to lower health, raise the
 * death event and spawn an impact. `lockContinuousFire` ties continuous fire together: the routine
 * loops while it is set, and Tick draws the beam and muzzle flashes only while it is set. OnCreate
 * has to run first, since it looks up the timeline and line renderer used later.
 */
#include "framework/blocks/RayBasedProjectile.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/LineRenderer.h"
#include "engine/timecontrol/Timeline.h"
#include "framework/blocks/ObjectHealth.h"
#include "framework/blocks/Pool.h"

namespace QuorvexVR::Application::Game {

// A name outside these four goes to the base class, whose answer is returned unchanged.
bool RayBasedProjectile::CallNamed(std::string_view name) {
    if (name == "SingleShot") SingleShot();
    else if (name == "ContinuousFiring") ContinuousFiring();
    else if (name == "StopContinuousFiring") StopContinuousFiring();
    else if (name == "InvokeLineRenderer") InvokeLineRenderer();
    else return Engine::Component::CallNamed(name);
    return true;
}

void RayBasedProjectile::OnCreate() {
    timeline.Reset(GetGameObject().Root().GetComponent<Engine::Timeline>());
    if (!timeline) Engine::Log::Error("Missing timeline on " + GetGameObject().Root().Name());
    if (!useLineRenderer) return;
    lineRenderer.Reset(GetComponent<Engine::LineRenderer>());
    Engine::LineRenderer* line = lineRenderer.Get();
    Engine::GameObject* muzzle = emitterPoint.Get();
    if (!line || !muzzle) return;
    line->SetPosition(0, muzzle->GetTransform().Position());
    line->alignment = Engine::LineAlignment::Local;
    line->SetEnabled(false);
}

// The old routine is stopped first. A loop still waiting when fire is stopped and quickly resumed
// would wake to find the flag set again, and two loops would shoot side by side.
void RayBasedProjectile::Restart(Engine::Routine routine) {
    projectileProcess.Stop();
    projectileProcess.Set(StartRoutine(std::move(routine)));
}

// The flag is cleared along with the routine; left set, it would make ContinuousFiring return
// early after the next activation.
void RayBasedProjectile::OnDeactivate() {
    lockContinuousFire = false;
    projectileProcess.Stop();
}

void RayBasedProjectile::SingleShot() { FireRayProjectile(); }

void RayBasedProjectile::ContinuousFiring() {
    // A repeated call leaves the running loop and its pacing alone. Restarting would add an early
    // shot, because the loop fires before its first wait.
    if (lockContinuousFire) return;
    lockContinuousFire = true;
    Restart(ContinuousRayProjectile());
}

void RayBasedProjectile::StopContinuousFiring() {
    lockContinuousFire = false;
    Restart(StopRayProjectile());
}

void RayBasedProjectile::InvokeLineRenderer() {
    if (Engine::LineRenderer* line = lineRenderer.Get()) line->SetEnabled(false);
}

bool RayBasedProjectile::RaycastHit() {
    Engine::GameObject* origin = emitterPoint.Get();
    Engine::GameObject* direction = emitterDirection.Get();
    // Cleared before any early return, so a miss or an unset emitter never leaves the previous
    // shot's result in Hit().
    hit = Engine::RaycastHit{};
    if (!origin || !direction) return false;
    auto& physics = GetWorld().GetSubsystem<Engine::PhysicsWorld>();
    auto found = physics.Raycast(origin->GetTransform().Position(), direction->GetTransform().Forward(),
                                 MaxRayDistance, layerMask);
    if (!found) return false;
    hit = *found;
    return true;
}

void RayBasedProjectile::FireRayProjectile() {
    if (useLineRenderer) {
        Engine::LineRenderer* line = lineRenderer.Get();
        if (!line) return;
        line->SetEnabled(true);
        Invoke("InvokeLineRenderer", FireRate);
    }
    if (!RaycastHit() || !hit.collider) return;
    Engine::GameObject& struck = hit.collider->GetGameObject();
    if (ObjectHealth* health = struck.GetComponent<ObjectHealth>()) {
        // Widened so extreme tuning values cannot overflow.
        const std::int64_t wide = static_cast<std::int64_t>(health->Health()) - Damage;
        // Health 10 hit for 25 is stored as -15. Only results outside 32 bits are clamped:
        // -2000000000 less 500000000 becomes -2147483648.
        const auto left = static_cast<std::int32_t>(std::clamp<std::int64_t>(
            wide, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
        // Kept before writing: a death event may deactivate or refill the health.
        Engine::GameObject& owner = health->GetGameObject();
        health->SetHealth(left);
        // Tests the computed value rather than reading the health again, so whatever SetHealth
        // sets off cannot change the outcome.
        if (left <= 0) onDeathEvent.Invoke(owner);
    }
    // Spawn may return none, for example when a Fixed pool is used up; the shot then simply has no
    // impact effect.
    if (Pools::Pool* impacts = hitImpact.Get()) impacts->Spawn(hit.point, Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

Engine::Routine RayBasedProjectile::ContinuousRayProjectile() {
    while (lockContinuousFire) {
        FireRayProjectile();
        // The flag is tested again only after this wait.
        co_await Engine::WaitForSeconds{FireRate, timeline.Get()};
    }
}

Engine::Routine RayBasedProjectile::StopRayProjectile() { co_await Engine::NextFrame{}; }

void RayBasedProjectile::Tick() {
    if (!lockContinuousFire) return;
    Engine::GameObject* muzzle = emitterPoint.Get();
    if (!muzzle) return;
    const Engine::Transform& at = muzzle->GetTransform();
    if (useLineRenderer) {
        Engine::LineRenderer* line = lineRenderer.Get();
        if (!line) return;
        line->SetPosition(0, at.Position());
        Engine::GameObject* direction = emitterDirection.Get();
        const Engine::Vector3 forward = direction ? direction->GetTransform().Forward() : at.Forward();
        // The beam is drawn to full range whatever the ray hits: from (0, 0, 0) facing (0, 0, 1)
        // with range 1000 it ends at (0, 0, 1000).
        line->SetPosition(1, at.Position() + forward * MaxRayDistance);
    }
    if (Pools::Pool* flashes = muzzleFlash.Get()) flashes->Spawn(at.Position(), at.Rotation());
}

}  // namespace QuorvexVR::Application::Game
