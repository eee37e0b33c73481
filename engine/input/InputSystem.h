#pragma once
// The world's input module: the simulated controller SDK, head tracking and key input, fed at the
// start of every frame (the SampleInput phase) from the input source, and optionally recorded. The
// head pose is also put on the main camera, which is the tracked camera (its local pose; a player rig
// places the camera under its own parent). With no source set, the devices report what Frame() holds,
// which tests edit before stepping; one-frame events (key-downs, re-centre) are cleared after each
// frame in either case.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Subsystem.h"
#include "engine/input/ControllerSdk.h"
#include "engine/input/HeadTracker.h"
#include "engine/input/InputFrame.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputSource.h"
#include "engine/input/KeyInput.h"

namespace Engine {

class World;

class InputSystem final : public Subsystem {
public:
    explicit InputSystem(World& world);
    ~InputSystem() override;

    // Before the other modules, so everything in a frame sees this frame's input.
    int Priority() const override { return -100; }
    void SampleInput(World& world) override;

    ControllerSdk& Controller() { return sdk; }
    HeadTracker& Head() { return head; }
    const KeyInput& Keys() const { return keys; }

    void SetSource(std::unique_ptr<InputSource> value) { source = std::move(value); }
    InputSource* Source() const { return source.get(); }

    // Starts writing every following frame to `path`, after the run's `settings` and the preferences
    // it started from (when given); false (with an error logged, and why in `why` when given) when the
    // file cannot be created or takes no recording.
    bool StartRecording(const std::filesystem::path& path, std::string* why = nullptr, const RecordingSettings& settings = {},
                        const std::optional<std::string>& preferences = std::nullopt);
    // Flushes and closes the recording; false when it could not be written whole.
    bool StopRecording();
    bool IsRecording() const { return recorder != nullptr; }

    InputFrame& Frame() { return frame; }
    long long SampledFrames() const { return sampledFrames; }

    // Named input axes of a desktop headset's input set-up. This platform's headsets define none, so
    // every name reads 0 unless a test or a tool sets it; values hold until changed.
    float Axis(std::string_view name) const;
    void SetAxis(std::string name, float value);

private:
    std::map<std::string, float, std::less<>> axes;
    ControllerSdk sdk;
    HeadTracker head;
    KeyInput keys;
    InputFrame frame;
    std::unique_ptr<InputSource> source;
    std::unique_ptr<InputRecorder> recorder;
    long long sampledFrames = 0;
};

}  // namespace Engine
