#pragma once
// The simulated controller SDK: the device state that the input source feeds every frame, the
// provider factory, and the SDK's pause state. Owned by the world's InputSystem; providers made by
// CreateProvider must not outlive it.
#include <memory>

#include "engine/input/ControllerState.h"

namespace Engine {

class ControllerProvider;

class ControllerSdk {
public:
    ControllerSdk() = default;
    ControllerSdk(const ControllerSdk&) = delete;
    ControllerSdk& operator=(const ControllerSdk&) = delete;

    std::unique_ptr<ControllerProvider> CreateProvider();

    // What the hardware reports now; set by the input system at the start of each frame.
    const ControllerState& Device() const { return device; }
    void SetDevice(const ControllerState& state) { device = state; }

    bool IsPaused() const { return paused; }
    int PauseCount() const { return pauseCount; }
    int ResumeCount() const { return resumeCount; }

private:
    friend class ControllerProvider;
    ControllerState device;
    bool paused = false;
    int pauseCount = 0;
    int resumeCount = 0;
};

}  // namespace Engine
