#pragma once
// A model that follows a tracked device: the head or a hand.
#include "engine/core/Component.h"

namespace Corvane::Car {

class CorvaneMotionController : public Engine::Component {
public:
    enum class TrackedDevice { Head = 0, LeftHand = 1, RightHand = 2 };

    CorvaneMotionController() = default;

    TrackedDevice device = TrackedDevice::RightHand;

    void Tick() override;
};

}  // namespace Corvane::Car
