#pragma once
// Keeps its object at a fixed offset from another, a physics step at a time.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace Thalvor::Prototype {

class InheritPosition : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> parentTransform;
    Engine::Vector3 offsetVector3{0.0f};

    void PhysicsTick() override;
};

}  // namespace Thalvor::Prototype
