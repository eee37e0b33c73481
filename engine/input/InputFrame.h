#pragma once
// Everything the devices report in one frame: the controller, the head sensor's raw pose, a
// re-centre request, and the keys that went down. This is what an input source produces and what a
// recording stores, so a replay reproduces a run exactly.
#include <array>
#include <cstddef>

#include "engine/input/ControllerState.h"
#include "engine/input/KeyCode.h"
#include "engine/input/KeyInput.h"
#include "engine/math/Math.h"

namespace Engine {

struct InputFrame {
    ControllerState controller;
    Vector3 headPosition{0.0f};
    Quaternion headRotation{1.0f, 0.0f, 0.0f, 0.0f};
    // One-frame events, cleared after each sampled frame.
    bool recenter = false;
    std::array<KeyCode, KeyInput::MaxKeysPerFrame> keysDown{};
    std::size_t keyCount = 0;

    void AddKeyDown(KeyCode key) {
        if (keyCount < keysDown.size()) keysDown[keyCount++] = key;
    }
    void ClearEvents() {
        recenter = false;
        keyCount = 0;
    }
    bool operator==(const InputFrame& other) const {
        if (!(controller == other.controller && headPosition == other.headPosition &&
              headRotation == other.headRotation && recenter == other.recenter && keyCount == other.keyCount)) {
            return false;
        }
        for (std::size_t i = 0; i < keyCount; ++i)
            if (keysDown[i] != other.keysDown[i]) return false;
        return true;
    }
};

}  // namespace Engine
