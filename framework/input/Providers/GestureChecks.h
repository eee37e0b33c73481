#pragma once
// The tap and double-tap checks shared by the touchpad and trigger controls, over either argument
// type. Times are the engine's scaled seconds since start.
#include "framework/input/DoubleTapArgs.h"
#include "framework/input/TapArgs.h"

namespace QuorvexVR::Application::Input::Providers {

// At a release: a tap when the contact lasted less than `minTapTime`.
template <class T>
bool CheckOnTapEnd(TapArgs<T>& tapArgs, float time, float minTapTime) {
    tapArgs.EndTime = time;
    tapArgs.DeltaTime = tapArgs.EndTime - tapArgs.StartTime;
    return tapArgs.DeltaTime < minTapTime;
}

// At a start: a double tap when the previous contact started less than `minDoubleTapTime` ago. Also
// moves the tap record's start on to this contact.
template <class T>
bool CheckOnTapStart(DoubleTapArgs<T>& doubleTapArgs, float time, float minDoubleTapTime) {
    doubleTapArgs.StartTime = doubleTapArgs.TapArgs.StartTime;
    doubleTapArgs.TapArgs.StartTime = time;
    doubleTapArgs.EndTime = time;
    doubleTapArgs.DeltaTime = doubleTapArgs.EndTime - doubleTapArgs.StartTime;
    return doubleTapArgs.DeltaTime < minDoubleTapTime;
}

}  // namespace QuorvexVR::Application::Input::Providers
