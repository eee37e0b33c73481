#pragma once
// Static access to the current world's input, for code that polls it (the back key).
#include <string_view>

#include "engine/input/KeyCode.h"

namespace Engine {

class InputSystem;

class Input {
public:
    // True only in the frame in which the key went down. False when the world has no input module.
    static bool GetKeyDown(KeyCode key);
    // True only in the frame in which the key was released (the frame after it went down).
    static bool GetKeyUp(KeyCode key);
    // A named input axis; 0 for a name the input set-up does not define, or without an input module.
    static float GetAxis(std::string_view axisName);
    // The current world's input module, made on first use; null without a current world.
    static InputSystem* System();
};

}  // namespace Engine
