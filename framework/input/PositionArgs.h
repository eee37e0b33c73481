#pragma once
// Base of the touch and press argument records: where on the pad (or, for a trigger, the value on
// both axes).
#include "engine/math/Math.h"

namespace QuorvexVR::Application::Input {

class PositionArgs {
public:
    Engine::Vector2 Position{0.0f, 0.0f};

protected:
    PositionArgs() = default;
    ~PositionArgs() = default;
};

}  // namespace QuorvexVR::Application::Input
