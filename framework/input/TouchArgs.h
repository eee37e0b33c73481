/*
 * Adds a touched flag, false until set, to position arguments.
 */
#pragma once
#include "framework/input/PositionArgs.h"

namespace QuorvexVR::Application::Input {

class TouchArgs : public PositionArgs {
public:
    bool IsTouched = false;
};

}  // namespace QuorvexVR::Application::Input
