#include "engine/input/InputRecorder.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/input/InputFrameText.h"

namespace Engine {

InputRecorder::InputRecorder(const std::filesystem::path& path, std::size_t maxBytes)
    : path(path), out(path, std::ios::binary | std::ios::trunc), maxBytes(maxBytes) {
    if (out) {
        out << Header << '\n';
        written = Header.size() + 1;
    }
}

InputRecorder::~InputRecorder() { Close(); }

void InputRecorder::Write(long long frameNumber, const InputFrame& frame) {
    if (!out.is_open() || failed) return;
    const std::string line = InputFrameText::Write(frameNumber, frame);
    if (written + line.size() + 1 > maxBytes) {
        Fail(fmt::format("it would grow past {0} bytes", maxBytes), frameNumber);
        return;
    }
    out << line << '\n';
    written += line.size() + 1;
    if (!out) Fail("writing failed", frameNumber);
}

void InputRecorder::Fail(std::string_view why, long long frameNumber) {
    failed = true;
    Log::Error(fmt::format("Could not write the input recording {0} at frame {1}: {2}; the recording stops there.",
                           path.string(), frameNumber, why));
}

bool InputRecorder::Close() {
    if (!out.is_open()) return !failed;
    out.flush();
    const bool good = static_cast<bool>(out) && !failed;
    const bool reported = failed;
    out.close();
    if (!good && !reported) Log::Error(fmt::format("Could not write the input recording {0}", path.string()));
    return good;
}

}  // namespace Engine
