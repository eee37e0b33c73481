#pragma once
// How an enemy was hurt: every hit on a Skarnid and every recorded kill carries one.
#include <cstdint>

namespace Kestamir {

enum class DamageType : std::int32_t { Punching = 0, HeatVision = 1, Environment = 2, SpeedBoost = 3 };

}  // namespace Kestamir
