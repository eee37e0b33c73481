#pragma once
// Plays back a recording made by InputRecorder, frame by frame. After the last recorded frame the
// devices stay as they were in it. The recording's format version, settings and preferences are kept
// for whoever sets up the run (a recording of version 1 has no settings, one before version 3 no
// preferences, one before version 4 no line that ends its head). A recording whose run was killed
// may end in a line cut short, without its newline: in the head that makes the recording
// unreadable, as does a fourth version's head without the line that ends it and counts its
// preference lines, while a frame cut short is left out, the frames before it being whole.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputRecorder.h"
#include "engine/input/InputSource.h"

namespace Engine {

class InputReplay final : public InputSource {
public:
    // Null with `error` set when the text is not a recording (wrong header, a version this reader does
    // not know, a malformed or repeated setting, preferences the store would not read or that come out
    // of place, a malformed line, frames out of order, a head cut short).
    static std::unique_ptr<InputReplay> Parse(std::string_view text, std::string& error);
    static std::unique_ptr<InputReplay> Load(const std::filesystem::path& path, std::string& error);

    explicit InputReplay(std::vector<InputFrame> frames, int formatVersion = InputRecorder::FormatVersion,
                         RecordingSettings settings = {}, std::optional<std::string> preferences = std::nullopt)
        : frames(std::move(frames)),
          formatVersion(formatVersion),
          settings(std::move(settings)),
          preferences(std::move(preferences)) {}

    void Sample(double time, double deltaTime, InputFrame& frame) override;
    bool Finished() const override { return next >= frames.size(); }
    std::size_t FrameCount() const { return frames.size(); }
    int FormatVersion() const { return formatVersion; }
    // In the order they were recorded.
    const RecordingSettings& Settings() const { return settings; }
    // The preference file's text the recorded run started from, when it was recorded.
    const std::optional<std::string>& Preferences() const { return preferences; }
    // The number of the recording's last line when it was a frame cut short and left out, else 0.
    int CutShortLine() const { return cutShortLine; }

private:
    std::vector<InputFrame> frames;
    std::size_t next = 0;
    int formatVersion;
    RecordingSettings settings;
    std::optional<std::string> preferences;
    int cutShortLine = 0;
};

}  // namespace Engine
