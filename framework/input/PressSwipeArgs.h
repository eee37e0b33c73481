/*
 * Swipe record built over a press record; IsPressed answers from BaseArgs and not from a flag of
 * its own.
 */
#pragma once
#include "framework/input/PressArgs.h"
#include "framework/input/SwipeArgs.h"

namespace QuorvexVR::Application::Input {

class PressSwipeArgs final : public SwipeArgs<PressArgs> {
public:
    explicit PressSwipeArgs(PressArgs& press) : SwipeArgs<PressArgs>(press) {}
    bool IsPressed() const { return BaseArgs.IsPressed; }
};

}  // namespace QuorvexVR::Application::Input
