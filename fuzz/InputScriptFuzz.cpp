// The input script reader, and the frames a parsed script plays: every frame must be one the
// recording reader takes back, or a recorded scripted run could not be replayed.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/input/InputFrameText.h"
#include "engine/input/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto script = Engine::InputScript::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!script) return 0;
    Engine::InputFrame frame;
    const double step = 1.0 / 60.0;
    for (int i = 0; i < 240 && !script->Finished(); ++i) {
        script->Sample(i * step, step, frame);
        long long number = 0;
        Engine::InputFrame back;
        std::string why;
        if (!Engine::InputFrameText::Read(Engine::InputFrameText::Write(i + 1, frame), number, back, why)) __builtin_trap();
        frame.ClearEvents();
    }
    return 0;
}
