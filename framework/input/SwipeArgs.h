#pragma once
// A swipe over a touch or a click. It wraps the control's one touch or press record, so Position
// always shows that record's latest value; the rest keeps the last swipe's values until overwritten.
#include "engine/math/Math.h"
#include "framework/input/SwipeDirection.h"

namespace QuorvexVR::Application::Input {

template <class T>
class SwipeArgs {
public:
    T& BaseArgs;
    float StartTime = 0.0f;
    Engine::Vector2 Start{0.0f, 0.0f};
    float EndTime = 0.0f;
    Engine::Vector2 End{0.0f, 0.0f};
    Engine::Vector2 Delta{0.0f, 0.0f};
    float DeltaTime = 0.0f;
    Engine::Vector2 Direction{0.0f, 0.0f};
    Input::SwipeDirection SwipeDirection = Input::SwipeDirection::Left;

    const Engine::Vector2& Position() const { return BaseArgs.Position; }

protected:
    explicit SwipeArgs(T& baseArgs) : BaseArgs(baseArgs) {}
    SwipeArgs(const SwipeArgs&) = delete;
    SwipeArgs& operator=(const SwipeArgs&) = delete;
    ~SwipeArgs() = default;
};

}  // namespace QuorvexVR::Application::Input
