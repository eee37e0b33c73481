// The preference file reader: whatever it accepts, the writer writes back into a text that reads
// again to the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string why;
    const auto store = Engine::PreferenceStore::FromText(std::string_view(reinterpret_cast<const char*>(data), size), why);
    if (!store) return 0;
    const std::string text = store->Text();
    const auto again = Engine::PreferenceStore::FromText(text, why);
    if (!again || again->Text() != text) __builtin_trap();
    return 0;
}
