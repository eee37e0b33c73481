#pragma once
// Writes every sampled frame of a run to a text file: a header line, then one line per frame in the
// form of InputFrameText. Lines go out as they are made, so a run that ends early keeps what it had.
// A write that fails (a full disk) stops the recording with an error logged at once, and a recording
// that would outgrow what InputReplay reads is stopped before it does.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/input/InputFrame.h"

namespace Engine {

class InputRecorder {
public:
    static constexpr std::string_view Header = "# velmora input recording 1";
    // Some hours of frames; the replay refuses a bigger file unread.
    static constexpr std::size_t MaximumFileBytes = 256u * 1024u * 1024u;

    // Check IsOpen: a file that cannot be created leaves the recorder closed.
    explicit InputRecorder(const std::filesystem::path& path, std::size_t maxBytes = MaximumFileBytes);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    bool IsOpen() const { return out.is_open(); }
    const std::filesystem::path& Path() const { return path; }
    void Write(long long frameNumber, const InputFrame& frame);
    // Flushes and closes; false (with an error logged) when the file could not be written whole.
    bool Close();
    // A write failed or the recording reached its cap: the file lacks frames of the run.
    bool Failed() const { return failed; }

private:
    void Fail(std::string_view why, long long frameNumber);

    std::filesystem::path path;
    std::ofstream out;
    std::size_t maxBytes;
    std::size_t written = 0;
    bool failed = false;
};

}  // namespace Engine
