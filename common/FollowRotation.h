#pragma once
// While active, turns its object towards another object's rotation every frame, by the fraction
// frame time x followRotationSpeed of the remaining angle.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineSlot.h"

namespace Common {

class FollowRotation : public Engine::Component {
public:
    FollowRotation() = default;

    Engine::Ref<Engine::GameObject> objectToFollow;
    float followRotationSpeed = 5.0f;
    Engine::RunState<Engine::Transform*> thisTransform;

    void OnActivate() override { StartFollowing(); }
    void OnDeactivate() override { StopFollowing(); }
    // Starts (or restarts) the one follow routine.
    void StartFollowing();
    void StopFollowing() { follow.Stop(); }
    bool IsFollowing() const { return follow.IsRunning(); }

private:
    Engine::Routine Follow();
    Engine::RoutineSlot follow;
};

}  // namespace Common
