/*
 * Double-tap record for presses; it refers to the tap record it is given, which must outlive it.
 */
#pragma once
#include "framework/input/DoubleTapArgs.h"
#include "framework/input/PressArgs.h"

namespace QuorvexVR::Application::Input {

class PressDoubleTapArgs final : public DoubleTapArgs<PressArgs> {
public:
    explicit PressDoubleTapArgs(Input::TapArgs<PressArgs>& tap) : DoubleTapArgs<PressArgs>(tap) {}
};

}  // namespace QuorvexVR::Application::Input
