#include "engine/input/InputRecorder.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/input/InputFrameText.h"

namespace Engine {

InputRecorder::InputRecorder(const std::filesystem::path& path) : path(path), out(path, std::ios::binary | std::ios::trunc) {
    if (out) out << Header << '\n';
}

InputRecorder::~InputRecorder() { Close(); }

void InputRecorder::Write(long long frameNumber, const InputFrame& frame) {
    if (!out.is_open()) return;
    out << InputFrameText::Write(frameNumber, frame) << '\n';
}

bool InputRecorder::Close() {
    if (!out.is_open()) return true;
    out.flush();
    const bool good = static_cast<bool>(out);
    out.close();
    if (!good) Log::Error(fmt::format("Could not write the input recording {0}", path.string()));
    return good;
}

}  // namespace Engine
