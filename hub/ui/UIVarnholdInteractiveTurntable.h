#pragma once
// The console's turntable: turns about its local z by a fixed step every frame (not scaled by the
// frame time); buttons turn it left, right or stop it.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace Varnhold::UI {

class UIVarnholdInteractiveTurntable : public Engine::Component {
public:
    Engine::Vector3 eulerRotationSpeed{0.0f};  // degrees per frame
    float speed = 1.0f;

    void rotateLeft() { eulerRotationSpeed = Engine::Vector3(0.0f, 0.0f, speed); }
    void rotateRight() { eulerRotationSpeed = Engine::Vector3(0.0f, 0.0f, -speed); }
    void rotateStop() { eulerRotationSpeed = Engine::Vector3(0.0f); }

    void OnCreate() override { rotateRight(); }
    void LateTick() override;
};

}  // namespace Varnhold::UI
