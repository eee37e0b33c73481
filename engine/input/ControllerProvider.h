#pragma once
// The SDK's provider object: the game's one connection to the controller. Reads the state into a
// record the caller owns (no allocation), and passes the application's pause and resume to the SDK.
#include "engine/input/ControllerState.h"

namespace Engine {

class ControllerSdk;

class ControllerProvider {
public:
    explicit ControllerProvider(ControllerSdk& sdk) : sdk(&sdk) {}

    void ReadState(ControllerState& state) const;
    void Pause();
    void Resume();
    ControllerHandedness UserHandedness() const;

private:
    ControllerSdk* sdk;
};

}  // namespace Engine
