#pragma once
// A double tap: the time from the previous contact's start to this one's. Wraps the control's tap
// record, whose start time it moves on.
#include "framework/input/TapArgs.h"

namespace QuorvexVR::Application::Input {

template <class T>
class DoubleTapArgs {
public:
    Input::TapArgs<T>& TapArgs;
    float StartTime = 0.0f;
    float EndTime = 0.0f;
    float DeltaTime = 0.0f;

protected:
    explicit DoubleTapArgs(Input::TapArgs<T>& tapArgs) : TapArgs(tapArgs) {}
    DoubleTapArgs(const DoubleTapArgs&) = delete;
    DoubleTapArgs& operator=(const DoubleTapArgs&) = delete;
    ~DoubleTapArgs() = default;
};

}  // namespace QuorvexVR::Application::Input
