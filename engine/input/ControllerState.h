#pragma once
// What the controller SDK reports of its one three-degree-of-freedom controller in a frame. The
// provider refills one record in place every frame.
#include "engine/math/Math.h"

namespace Engine {

enum class ControllerConnectionState {
    Disconnected = 0,
    Scanning = 1,
    Connecting = 2,
    Connected = 3,
    Error = 4,
};

// The user's handedness setting; Error when the SDK cannot tell.
enum class ControllerHandedness {
    Error = -1,
    Right = 0,
    Left = 1,
};

struct ControllerState {
    ControllerConnectionState connectionState = ControllerConnectionState::Disconnected;
    bool isTouching = false;
    // 0..1 on both axes, origin at the pad's top-left, y growing downwards.
    Vector2 touchPos{0.0f, 0.0f};
    bool clickButtonState = false;
    bool appButtonState = false;
    Quaternion orientation{1.0f, 0.0f, 0.0f, 0.0f};
    // Angular velocity in the controller's own axes, radians per second.
    Vector3 gyro{0.0f, 0.0f, 0.0f};
    ControllerHandedness handedness = ControllerHandedness::Right;

    bool operator==(const ControllerState&) const = default;
};

}  // namespace Engine
