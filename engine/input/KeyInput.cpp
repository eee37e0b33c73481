#include "engine/input/KeyInput.h"

#include <algorithm>

namespace Engine {

bool KeyInput::GetKeyDown(KeyCode key) const {
    if (key == KeyCode::None) return false;
    return std::find(down.begin(), down.begin() + static_cast<std::ptrdiff_t>(downCount), key) !=
           down.begin() + static_cast<std::ptrdiff_t>(downCount);
}

void KeyInput::SetKeysDown(const KeyCode* keys, std::size_t count) {
    downCount = std::min(count, MaxKeysPerFrame);
    std::copy(keys, keys + downCount, down.begin());
}

}  // namespace Engine
