// The input recording reader: every frame it accepts is written back to a line that reads to the same
// frame, every setting it accepts is one the recorder would write, and the preferences it accepts are
// a text the preference store reads; a frame is left out as cut short only where the text's last line
// has no newline.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/PreferenceStore.h"
#include "engine/input/InputFrameText.h"
#include "engine/input/InputReplay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    auto replay = Engine::InputReplay::Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!replay) return 0;
    if (replay->CutShortLine() && size > 0 && data[size - 1] == '\n') __builtin_trap();
    for (const Engine::RecordingSetting& setting : replay->Settings())
        if (!setting.IsValid()) __builtin_trap();
    if (const auto& preferences = replay->Preferences()) {
        std::string why;
        if (!Engine::PreferenceStore::FromText(*preferences, why)) __builtin_trap();
    }
    for (std::size_t i = 0; i < replay->FrameCount(); ++i) {
        Engine::InputFrame frame;
        replay->Sample(0.0, 0.0, frame);
        long long number = 0;
        Engine::InputFrame back;
        std::string why;
        const auto line = Engine::InputFrameText::Write(static_cast<long long>(i) + 1, frame);
        if (!Engine::InputFrameText::Read(line, number, back, why) || !(back == frame)) __builtin_trap();
    }
    return 0;
}
