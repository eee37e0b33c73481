/*
 * Works directly on the SDK object's private fields: reads return what SetDevice last stored, and
 * repeated pauses or resumes are each counted.
 */
#include "engine/input/ControllerProvider.h"

#include "engine/input/ControllerSdk.h"

namespace Engine {

void ControllerProvider::ReadState(ControllerState& state) const { state = sdk->device; }

void ControllerProvider::Pause() {
    sdk->paused = true;
    ++sdk->pauseCount;
}

void ControllerProvider::Resume() {
    sdk->paused = false;
    ++sdk->resumeCount;
}

ControllerHandedness ControllerProvider::UserHandedness() const { return sdk->device.handedness; }

}  // namespace Engine
