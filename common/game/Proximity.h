#pragma once
// Switches something on while a target is nearer than `distanceToActivate` (strictly) and off
// otherwise. The state is decided and applied at creation, on or off, and then only when the target
// crosses the distance.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Common::Game {

class Proximity : public Engine::Component {
public:
    Proximity() = default;

    Engine::Ref<Engine::GameObject> proximityTarget;
    float distanceToActivate = 5.0f;
    Engine::RunState<Engine::Transform*> cachedTransform;
    Engine::RunState<float> squaredDistance;
    Engine::RunState<bool> toggle;

    // Infinite (out of range) while there is no target.
    float SquaredDistanceFromTarget() const;
    bool Toggle() const { return toggle; }
    void SetToggle(bool value);
    // For a distance changed at run time.
    void UpdateSquaredDistance() { squaredDistance = distanceToActivate * distanceToActivate; }

    virtual void ApplyToggle() = 0;
    void OnCreate() override;
    void Tick() override;

private:
    bool InRange() const { return SquaredDistanceFromTarget() < squaredDistance; }
};

}  // namespace Common::Game
