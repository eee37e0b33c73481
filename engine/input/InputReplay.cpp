#include "engine/input/InputReplay.h"

#include <fmt/format.h>

#include "engine/input/InputFrameText.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputFile.h"

namespace Engine {

std::unique_ptr<InputReplay> InputReplay::Parse(std::string_view text, std::string& error) {
    std::vector<InputFrame> frames;
    std::size_t position = 0;
    int lineNumber = 0;
    bool sawHeader = false;
    while (position < text.size()) {
        std::size_t end = text.find('\n', position);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(position, end - position);
        position = end + 1;
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!sawHeader) {
            if (line != InputRecorder::Header) {
                error = "not an input recording (no header line)";
                return nullptr;
            }
            sawHeader = true;
            continue;
        }
        if (line.empty()) continue;
        long long number = 0;
        InputFrame frame;
        std::string why;
        if (!InputFrameText::Read(line, number, frame, why)) {
            error = fmt::format("line {0}: {1}", lineNumber, why);
            return nullptr;
        }
        if (number != static_cast<long long>(frames.size()) + 1) {
            error = fmt::format("line {0}: frame {1} where frame {2} was due", lineNumber, number, frames.size() + 1);
            return nullptr;
        }
        frames.push_back(frame);
    }
    if (!sawHeader) {
        error = "not an input recording (no header line)";
        return nullptr;
    }
    error.clear();
    return std::make_unique<InputReplay>(std::move(frames));
}

std::unique_ptr<InputReplay> InputReplay::Load(const std::filesystem::path& path, std::string& error) {
    return ParseInputFile<InputReplay>(path, InputRecorder::MaximumFileBytes, error);
}

void InputReplay::Sample(double, double, InputFrame& frame) {
    if (next < frames.size()) frame = frames[next++];
}

}  // namespace Engine
