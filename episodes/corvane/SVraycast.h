#pragma once
// The gun's ray: every frame it looks along its object's forward direction and tells the object it
// hits that it was hit ("HitRegister" with true, to whichever of its components answers).
#include "engine/core/Component.h"

namespace Corvane {

class SVraycast : public Engine::Component {
public:
    SVraycast() = default;

    float rayDistance = 1000.0f;

    void Tick() override;
};

}  // namespace Corvane
