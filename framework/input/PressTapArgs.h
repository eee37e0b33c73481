/*
 * Tap record built over a press record; the pressed state is read from BaseArgs, not stored a
 * second time.
 */
#pragma once
#include "framework/input/PressArgs.h"
#include "framework/input/TapArgs.h"

namespace QuorvexVR::Application::Input {

class PressTapArgs final : public TapArgs<PressArgs> {
public:
    explicit PressTapArgs(PressArgs& press) : TapArgs<PressArgs>(press) {}
    bool IsPressed() const { return BaseArgs.IsPressed; }
};

}  // namespace QuorvexVR::Application::Input
