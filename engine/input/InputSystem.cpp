/*
 * Runs each frame's input through one persistent InputFrame. The source edits it, the controller,
 * head tracker and keys are fed from it, and the head's local pose goes on the main camera. The
 * frame is then recorded if a recording runs, and its events are cleared while held state carries
 * into the next call.
 */
#include "engine/input/InputSystem.h"

#include <fmt/format.h>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

InputSystem::InputSystem(World&) {}

InputSystem::~InputSystem() { StopRecording(); }

void InputSystem::SampleInput(World& w) {
    const TimeState& time = w.GetTime();
    if (source) source->Sample(time.unscaledTime, time.unscaledDeltaTime, frame);
    ++sampledFrames;

    sdk.SetDevice(frame.controller);
    head.SetRawPose(frame.headPosition, frame.headRotation);
    if (frame.recenter) head.Recenter();
    // Called even with no keys down, because this call is what turns the previous frame's
    // key-downs into releases.
    keys.SetKeysDown(frame.keysDown.data(), frame.keyCount);
    if (Camera* camera = w.MainCamera()) {
        Transform& t = camera->GetGameObject().GetTransform();
        t.SetLocalPosition(head.LocalPosition());
        t.SetLocalRotation(head.LocalRotation());
    }
    // Recorded before ClearEvents, or key-downs and re-centring would be lost; the first frame is
    // number 1.
    if (recorder) recorder->Write(sampledFrames, frame);
    frame.ClearEvents();
}

bool InputSystem::StartRecording(const std::filesystem::path& path, std::string* why, const RecordingSettings& settings,
                                 const std::optional<std::string>& preferences) {
    // The running recording is closed first, so a failed start leaves none active.
    StopRecording();
    auto made = std::make_unique<InputRecorder>(path, settings, preferences);
    if (!made->IsOpen()) {
        Log::Error(fmt::format("Could not create the input recording {0}: {1}", path.string(), made->OpenError()));
        if (why) *why = made->OpenError();
        return false;
    }
    recorder = std::move(made);
    return true;
}

bool InputSystem::StopRecording() {
    if (!recorder) return true;
    const bool good = recorder->Close();
    recorder.reset();
    return good;
}

float InputSystem::Axis(std::string_view name) const {
    const auto found = axes.find(name);
    return found == axes.end() ? 0.0f : found->second;
}

void InputSystem::SetAxis(std::string name, float value) { axes[std::move(name)] = value; }

}  // namespace Engine
