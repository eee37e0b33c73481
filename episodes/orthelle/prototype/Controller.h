#pragma once
// Which controller of a two-controller desktop headset a prototype input event came from.
#include <cstdint>

namespace Orthelle::Prototype {

enum class Controller : std::int32_t { Left = 0, Right = 1, Mobile = 2 };

}  // namespace Orthelle::Prototype
