#pragma once
// A tap over a touch or a click; wraps the control's one touch or press record. StartTime is the
// start of the latest contact, which the next tap check measures from.
#include "engine/math/Math.h"

namespace QuorvexVR::Application::Input {

template <class T>
class TapArgs {
public:
    T& BaseArgs;
    float StartTime = 0.0f;
    float EndTime = 0.0f;
    float DeltaTime = 0.0f;

    const Engine::Vector2& Position() const { return BaseArgs.Position; }

protected:
    explicit TapArgs(T& baseArgs) : BaseArgs(baseArgs) {}
    TapArgs(const TapArgs&) = delete;
    TapArgs& operator=(const TapArgs&) = delete;
    ~TapArgs() = default;
};

}  // namespace QuorvexVR::Application::Input
