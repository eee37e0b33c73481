#pragma once
// Which of the player's hands a bracer, fist or tracker belongs to.
#include <cstdint>

namespace Orthelle {
enum class Hands : std::int32_t { Left = 0, Right = 1 };
}  // namespace Orthelle
