#pragma once
// Turns a scene object (`rotater`) toward a target: the turn eases in over `timeToTarget` seconds of
// the hierarchy's timeline, after which the object faces the target every frame until stopped. One
// axis of the direction may be dropped first, so that, say, a turret turns only about its vertical.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class Timeline;
}

namespace Halvek {

class PickedRotateTowardsTarget : public Engine::Component {
public:
    // The component of the direction dropped before the turn; `w` keeps it whole.
    enum class Axis { x = 0, y = 1, z = 2, w = 3 };

    // Scene settings.
    Engine::Ref<Engine::GameObject> targetObject;
    float timeToTarget = 0.0f;
    Axis axis = Axis::w;
    Engine::Ref<Engine::GameObject> privateTargetObject;
    Engine::Ref<Engine::GameObject> rotater;
    Engine::Ref<Engine::Timeline> timeline;
    Engine::RoutineHandle targetingEnumerator;

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

    void StartTargeting();
    void StopTargeting();

    bool CallNamed(std::string_view name) override;

private:
    Engine::Routine Targeting();
};

}  // namespace Halvek
