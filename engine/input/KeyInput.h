#pragma once
// The keys that went down in the current frame, and those released in it. The devices report key
// strokes, not holds: a key that went down in one frame is released in the next.
#include <array>
#include <cstddef>

#include "engine/input/KeyCode.h"

namespace Engine {

class KeyInput {
public:
    static constexpr std::size_t MaxKeysPerFrame = 8;

    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    // Replaces this frame's key-downs; beyond MaxKeysPerFrame are dropped. The previous frame's
    // key-downs become this frame's releases.
    void SetKeysDown(const KeyCode* keys, std::size_t count);

private:
    std::array<KeyCode, MaxKeysPerFrame> down{};
    std::size_t downCount = 0;
    std::array<KeyCode, MaxKeysPerFrame> up{};
    std::size_t upCount = 0;
};

}  // namespace Engine
