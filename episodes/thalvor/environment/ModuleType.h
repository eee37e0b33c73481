#pragma once
// The kind of track around a waypoint, which the boss reads to choose its moves.
#include <cstdint>

namespace Thalvor::Environment {

enum class ModuleType : std::int32_t { Tunnel = 0, Wide = 1, Open = 2, Branching = 3 };

}  // namespace Thalvor::Environment
