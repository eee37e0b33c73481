#pragma once
// Keeps its object facing the main camera (forward axis towards it, world up).
#include "engine/core/Component.h"

namespace Common {

class FaceCamera : public Engine::Component {
public:
    FaceCamera() = default;

    void Tick() override;
};

}  // namespace Common
