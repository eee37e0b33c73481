/*
 * Fixes the tap arguments to touch input, with the touched flag read from the underlying arguments
 * on each call.
 */
#pragma once
#include "framework/input/TapArgs.h"
#include "framework/input/TouchArgs.h"

namespace QuorvexVR::Application::Input {

class TouchTapArgs final : public TapArgs<TouchArgs> {
public:
    explicit TouchTapArgs(TouchArgs& touch) : TapArgs<TouchArgs>(touch) {}
    bool IsTouched() const { return BaseArgs.IsTouched; }
};

}  // namespace QuorvexVR::Application::Input
