#pragma once
// A development readout: the local rotation of a tracked object as Euler angles in degrees.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

class QD_controllerInfo : public Engine::Component {
public:
    QD_controllerInfo() = default;

    Engine::Ref<Engine::GameObject> checkController;
    Engine::Vector3 readout{0.0f};

    void Tick() override;
};
