#pragma once
// Writes every sampled frame of a run to a text file: a header line, then one line per frame in the
// form of InputFrameText. Lines go out as they are made, so a run that ends early keeps what it had.
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/input/InputFrame.h"

namespace Engine {

class InputRecorder {
public:
    static constexpr std::string_view Header = "# velmora input recording 1";

    // Check IsOpen: a file that cannot be created leaves the recorder closed.
    explicit InputRecorder(const std::filesystem::path& path);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    bool IsOpen() const { return out.is_open(); }
    const std::filesystem::path& Path() const { return path; }
    void Write(long long frameNumber, const InputFrame& frame);
    // Flushes and closes; false (with an error logged) when the file could not be written whole.
    bool Close();

private:
    std::filesystem::path path;
    std::ofstream out;
};

}  // namespace Engine
