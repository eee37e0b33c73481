#pragma once
// Fires pooled physical projectiles from a muzzle: single shots, continuous fire at a fire rate, and
// bursts of a fixed length separated by random pauses drawn from a probability curve. Continuous fire
// is paced on the timeline of the emitter's root object, so it follows pause and slow motion.
#include <functional>

#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineSlot.h"

namespace Engine {
class GameObject;
class Timeline;
}  // namespace Engine

namespace QuorvexVR::Application::Pools {
class Pool;
}

namespace QuorvexVR::Application::Game {

class PhysicalProjectileEmitter : public Engine::Component {
public:
    PhysicalProjectileEmitter() = default;

    // Scene settings and bindings.
    float FireRate = 1.0f;
    float FireDuration = 3.0f;
    // Maps a uniform draw in [0, 1] to a value; at most 0.5 starts a burst. Empty reads as 0.
    std::function<float(float)> firingProbability;
    bool startFiringOnEnable = true;
    Engine::BindableEvent<> startFiring;
    Engine::BindableEvent<> stopFiring;
    Engine::Ref<Engine::GameObject> emitterPoint;
    Engine::Ref<Engine::GameObject> transformTarget;
    Engine::Ref<Pools::Pool> muzzleFlash;
    Engine::Ref<Pools::Pool> physicalProjectPool;

    // Continuous fire is running.
    Engine::RunState<bool> LockContinuousFire;

    void SingleShot();
    void ContinuousFiring();
    void ContinuousFiringNoCoolDown();
    void FiringDuration();
    void CheckFiringProbability();
    void StopContinuousFiring();

    virtual void FirePhysicalProjectile();
    virtual Engine::Routine ContinuousPhysicalProjectile();
    virtual Engine::Routine FiringDurationCooldown();
    virtual Engine::Routine FiringProbability();
    virtual Engine::Routine StopPhysicalProjectile();

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    bool CallNamed(std::string_view name) override;

    bool IsProjectileRoutineRunning() const { return projectileProcess.IsRunning(); }
    bool IsProbabilityRoutineRunning() const { return probabilityProcess.IsRunning(); }

private:
    // A routine slot: whatever it held stops before the new routine starts.
    void Restart(Engine::RoutineSlot& slot, Engine::Routine routine);
    const Engine::ClockSource* Clock() const;

    Engine::RoutineSlot projectileProcess;
    Engine::RoutineSlot firingDurationProcess;
    Engine::RoutineSlot probabilityProcess;
    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;
};

}  // namespace QuorvexVR::Application::Game
