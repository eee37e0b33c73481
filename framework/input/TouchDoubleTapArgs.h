/*
 * Fixes the double-tap arguments to touch input, built on an existing touch tap passed by
 * reference.
 */
#pragma once
#include "framework/input/DoubleTapArgs.h"
#include "framework/input/TouchArgs.h"

namespace QuorvexVR::Application::Input {

class TouchDoubleTapArgs final : public DoubleTapArgs<TouchArgs> {
public:
    explicit TouchDoubleTapArgs(Input::TapArgs<TouchArgs>& tap) : DoubleTapArgs<TouchArgs>(tap) {}
};

}  // namespace QuorvexVR::Application::Input
