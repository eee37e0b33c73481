/*
 * Adds a pressed flag, false until set, to the position record.
 */
#pragma once
#include "framework/input/PositionArgs.h"

namespace QuorvexVR::Application::Input {

class PressArgs : public PositionArgs {
public:
    bool IsPressed = false;
};

}  // namespace QuorvexVR::Application::Input
