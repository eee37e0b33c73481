#pragma once
// A hitscan weapon: each shot casts a ray from the muzzle, damages an ObjectHealth it hits, spawns
// pooled impact effects and can show the beam for a moment. Continuous fire is paced on the timeline
// of the weapon's root object; the beam timer and the per-frame muzzle flashes use the engine clock.
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineSlot.h"
#include "engine/physics/RaycastHit.h"
#include "framework/blocks/ObjectEvent.h"

namespace Engine {
class GameObject;
class LineRenderer;
class Timeline;
}  // namespace Engine

namespace QuorvexVR::Application::Pools {
class Pool;
}

namespace QuorvexVR::Application::Game {

class RayBasedProjectile : public Engine::Component {
public:
    // Scene settings.
    std::int32_t Damage = 0;
    float FireRate = 1.0f;
    float MaxRayDistance = 1000.0f;
    std::uint32_t layerMask = 0;
    Engine::Ref<Engine::GameObject> emitterPoint;
    Engine::Ref<Engine::GameObject> emitterDirection;
    Engine::Ref<Pools::Pool> muzzleFlash;
    Engine::Ref<Pools::Pool> hitImpact;
    bool useLineRenderer = false;
    // Raised with the health's object when a shot brings a health to 0 or below.
    ObjectEvent onDeathEvent;

    void SingleShot();
    void ContinuousFiring();
    void StopContinuousFiring();
    void InvokeLineRenderer();
    // Casts the ray; the result is kept in Hit(). True when something was hit.
    bool RaycastHit();
    const Engine::RaycastHit& Hit() const { return hit; }
    bool IsFiringContinuously() const { return lockContinuousFire; }

    virtual void FireRayProjectile();
    virtual Engine::Routine ContinuousRayProjectile();
    virtual Engine::Routine StopRayProjectile();

    void OnCreate() override;
    void OnDeactivate() override;
    void Tick() override;
    bool CallNamed(std::string_view name) override;

private:
    void Restart(Engine::Routine routine);

    Engine::RunState<Engine::Handle<Engine::LineRenderer>> lineRenderer;
    Engine::RunState<bool> lockContinuousFire;
    Engine::RunState<Engine::RaycastHit> hit;
    Engine::RoutineSlot projectileProcess;
    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;
};

}  // namespace QuorvexVR::Application::Game
