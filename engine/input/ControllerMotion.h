#pragma once
// What a simulated controller reports while something turns it: the gyro reading of a turn between
// two frames, in the controller's own axes, in radians per second. Shared by every input source that
// moves the controller, so scripted and automatic players turn it alike.
#include "engine/math/Math.h"

namespace Engine {

class ControllerMotion {
public:
    // Zero when the frame has no length or the controller did not turn.
    static Vector3 Gyro(const Quaternion& previous, const Quaternion& current, double deltaTime);
};

}  // namespace Engine
