/*
 * Runs firing as coroutines held in three slots: the shot loop, the burst timer and the random
 * pause. LockContinuousFire ties them together: the shot loop runs while it is set and the pause
 * loop while it is clear. A burst's timer stops the fire and starts the pause loop again, which in
 * turn opens the next burst, so the cycle sustains itself once CheckFiringProbability has been
 * called.
 */
#include "framework/blocks/PhysicalProjectileEmitter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/timecontrol/Timeline.h"
#include "framework/blocks/Pool.h"

namespace QuorvexVR::Application::Game {

void PhysicalProjectileEmitter::OnCreate() {
    timeline.Reset(GetGameObject().Root().GetComponent<Engine::Timeline>());
    if (!timeline) Engine::Log::Error("Missing timeline on " + GetGameObject().Root().Name());
}

const Engine::ClockSource* PhysicalProjectileEmitter::Clock() const { return timeline.Get(); }

void PhysicalProjectileEmitter::Restart(Engine::RoutineSlot& slot, Engine::Routine routine) {
    slot.Stop();
    slot.Set(StartRoutine(std::move(routine)));
}

void PhysicalProjectileEmitter::OnActivate() {
    if (startFiringOnEnable) CheckFiringProbability();
}

void PhysicalProjectileEmitter::OnDeactivate() {
    // Clearing the lock lets fire start again after the next activation; left set, it would block
    // every firing call.
    LockContinuousFire = false;
    projectileProcess.Stop();
}

bool PhysicalProjectileEmitter::CallNamed(std::string_view name) {
    if (name == "SingleShot") SingleShot();
    else if (name == "ContinuousFiring") ContinuousFiring();
    else if (name == "ContinuousFiringNoCoolDown") ContinuousFiringNoCoolDown();
    else if (name == "FiringDuration") FiringDuration();
    else if (name == "CheckFiringProbability") CheckFiringProbability();
    else if (name == "StopContinuousFiring") StopContinuousFiring();
    else return Engine::Component::CallNamed(name);
    return true;
}

void PhysicalProjectileEmitter::SingleShot() {
    // Single shots are dropped, not queued, while continuous fire is running.
    if (!LockContinuousFire) FirePhysicalProjectile();
}

void PhysicalProjectileEmitter::ContinuousFiring() {
    if (LockContinuousFire || !GetGameObject().ActiveInHierarchy()) return;
    // Must be set before the routines start, because both test it and would end at once if it were
    // clear.
    LockContinuousFire = true;
    Restart(projectileProcess, ContinuousPhysicalProjectile());
    Restart(firingDurationProcess, FiringDurationCooldown());
}

void PhysicalProjectileEmitter::ContinuousFiringNoCoolDown() {
    if (LockContinuousFire || !GetGameObject().ActiveInHierarchy()) return;
    LockContinuousFire = true;
    // No burst timer is started here, so nothing in this call bounds the fire; a later
    // FiringDuration call can.
    Restart(projectileProcess, ContinuousPhysicalProjectile());
}

void PhysicalProjectileEmitter::FiringDuration() { Restart(firingDurationProcess, FiringDurationCooldown()); }

void PhysicalProjectileEmitter::CheckFiringProbability() { Restart(probabilityProcess, FiringProbability()); }

void PhysicalProjectileEmitter::StopContinuousFiring() {
    if (!GetGameObject().ActiveInHierarchy()) return;
    LockContinuousFire = false;
    // Replaces the shot loop with a routine that only waits for the next frame, so the slot does
    // not fall idle at once.
    Restart(projectileProcess, StopPhysicalProjectile());
    stopFiring.Invoke();
}

void PhysicalProjectileEmitter::FirePhysicalProjectile() {
    Engine::GameObject* muzzle = emitterPoint.Get();
    if (!muzzle) return;
    const Engine::Transform& at = muzzle->GetTransform();
    // The flash comes before the projectile pool is consulted, so it shows even when no projectile
    // can be spawned. startFiring, by contrast, is raised only after a successful spawn, once per
    // projectile.
    if (Pools::Pool* flashes = muzzleFlash.Get()) flashes->Spawn(at.Position(), at.Rotation());
    Pools::Pool* pool = physicalProjectPool.Get();
    if (!pool) return;
    // The identity rotation is a placeholder; one of the two branches below sets the real one,
    // towards the target if there is one and along the muzzle otherwise.
    Engine::GameObject* projectile = pool->Spawn(at.Position(), Engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    if (!projectile) return;
    if (Engine::GameObject* target = transformTarget.Get())
        projectile->GetTransform().LookAt(target->GetTransform().Position());
    else
        projectile->GetTransform().SetRotation(at.Rotation());
    startFiring.Invoke();
}

Engine::Routine PhysicalProjectileEmitter::ContinuousPhysicalProjectile() {
    while (LockContinuousFire) {
        FirePhysicalProjectile();
        // FireRate is the wait in seconds between shots, not shots per second: 0.25 gives about
        // four a second. The first shot comes before any wait.
        co_await Engine::WaitForSeconds{FireRate, Clock()};
    }
}

Engine::Routine PhysicalProjectileEmitter::FiringDurationCooldown() {
    if (!LockContinuousFire) co_return;
    co_await Engine::WaitForSeconds{FireDuration, Clock()};
    StopContinuousFiring();
    // The lock is normally clear by now, which the restarted pause loop needs in order to run.
    CheckFiringProbability();
}

Engine::Routine PhysicalProjectileEmitter::FiringProbability() {
    while (!LockContinuousFire) {
        // FireDuration serves as the pause before each draw as well as the burst length. With 3, a
        // value of 0.5 after three seconds opens a burst, while 0.6 waits a frame and then three
        // more seconds before the next draw.
        co_await Engine::WaitForSeconds{FireDuration, Clock()};
        const float draw = Engine::Random::Value();
        const float value = firingProbability ? firingProbability(draw) : 0.0f;
        if (value <= 0.5f) {
            ContinuousFiring();
        } else {
            co_await Engine::NextFrame{};
        }
    }
}

Engine::Routine PhysicalProjectileEmitter::StopPhysicalProjectile() { co_await Engine::NextFrame{}; }

}  // namespace QuorvexVR::Application::Game
