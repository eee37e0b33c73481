#pragma once
// The arena's own touchpad stroke directions (the framework's swipe directions are another type).
#include <cstdint>

namespace Orthelle {
enum class SwipeDirection : std::int32_t { Up = 0, Down = 1, Left = 2, Right = 3, None = 4 };
const char* ToString(SwipeDirection direction);
}  // namespace Orthelle
