#pragma once
// The keys that went down in the current frame (key-down only; holds and releases are not reported).
#include <array>
#include <cstddef>

#include "engine/input/KeyCode.h"

namespace Engine {

class KeyInput {
public:
    static constexpr std::size_t MaxKeysPerFrame = 8;

    bool GetKeyDown(KeyCode key) const;
    // Replaces this frame's key-downs; beyond MaxKeysPerFrame are dropped.
    void SetKeysDown(const KeyCode* keys, std::size_t count);

private:
    std::array<KeyCode, MaxKeysPerFrame> down{};
    std::size_t downCount = 0;
};

}  // namespace Engine
