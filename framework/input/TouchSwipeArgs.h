/*
 * Fixes the swipe arguments to touch input and reads the touched flag from the underlying
 * arguments on each call.
 */
#pragma once
#include "framework/input/SwipeArgs.h"
#include "framework/input/TouchArgs.h"

namespace QuorvexVR::Application::Input {

class TouchSwipeArgs final : public SwipeArgs<TouchArgs> {
public:
    explicit TouchSwipeArgs(TouchArgs& touch) : SwipeArgs<TouchArgs>(touch) {}
    bool IsTouched() const { return BaseArgs.IsTouched; }
};

}  // namespace QuorvexVR::Application::Input
