#pragma once
// Turns its object towards a target object, easing in over timeToTarget seconds of the root's timeline
// from each activation, then pointing straight at it every frame (at the end of the frame). The aim
// can leave out one axis of the direction (axis y: only in the horizontal plane; w: none).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class GameObject;
class Timeline;
}  // namespace Engine

namespace Corvane {

class RotateTowardsTarget : public Engine::Component {
public:
    static constexpr const char* TargetingRoutine = "TargetingEnumerator";
    enum class Axis { x = 0, y = 1, z = 2, w = 3 };

    RotateTowardsTarget() = default;

    Engine::Ref<Engine::GameObject> targetObject;
    float timeToTarget = 1.0f;
    Axis axis = Axis::w;

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void StartTargeting();
    void StopTargeting();

private:
    Engine::Routine TargetingEnumerator();

    Engine::RunState<Engine::Handle<Engine::GameObject>> privateTargetObject;
    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;
};

}  // namespace Corvane
