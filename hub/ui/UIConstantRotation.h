#pragma once
// Spins its object by a fixed Euler step every frame (not scaled by the frame time).
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace Varnhold::UI {

class UIConstantRotation : public Engine::Component {
public:
    Engine::Vector3 eulerRotationSpeed{0.0f};  // degrees per frame

    void LateTick() override;
};

}  // namespace Varnhold::UI
