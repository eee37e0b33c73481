/*
 * Keeps two bounded key lists, this frame's downs and the releases derived from the previous
 * downs.
 */
#include "engine/input/KeyInput.h"

#include <algorithm>

namespace Engine {

namespace {

bool Holds(const std::array<KeyCode, KeyInput::MaxKeysPerFrame>& keys, std::size_t count, KeyCode key) {
    if (key == KeyCode::None) return false;
    const auto end = keys.begin() + static_cast<std::ptrdiff_t>(count);
    return std::find(keys.begin(), end, key) != end;
}

}  // namespace

bool KeyInput::GetKeyDown(KeyCode key) const { return Holds(down, downCount, key); }

bool KeyInput::GetKeyUp(KeyCode key) const { return Holds(up, upCount, key); }

void KeyInput::SetKeysDown(const KeyCode* keys, std::size_t count) {
    // Copied before down is overwritten; a key sent in two successive frames reads as both down
    // and up in the second.
    up = down;
    upCount = downCount;
    downCount = std::min(count, MaxKeysPerFrame);
    std::copy(keys, keys + downCount, down.begin());
}

}  // namespace Engine
