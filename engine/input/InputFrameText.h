#pragma once
// The text form of one recorded frame: one line, fields separated by single spaces, numbers written
// in their shortest form that reads back to the same value, so a replay is bit-exact.
//
//   frame connection handedness touching touchX touchY click app
//   orientationX orientationY orientationZ orientationW gyroX gyroY gyroZ
//   headX headY headZ headRotationX headRotationY headRotationZ headRotationW recenter [key...]
//
// Every value is finite, the touch position lies in 0..1, both rotations are unit quaternions and at
// most KeyInput::MaxKeysPerFrame keys are listed: the devices never report anything else, so the
// reader refuses it.
#include <string>
#include <string_view>

#include "engine/input/InputFrame.h"

namespace Engine {

class InputFrameText {
public:
    static std::string Write(long long frameNumber, const InputFrame& frame);
    // False (frame untouched, `why` set) when the line is not a frame of this form.
    static bool Read(std::string_view line, long long& frameNumber, InputFrame& frame, std::string& why);
};

}  // namespace Engine
