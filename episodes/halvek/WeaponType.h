#pragma once
#include <cstdint>

namespace Halvek {

// The weapons of an arm cannon; the player chooses only Basic and Sonic.
enum class WeaponType : std::int32_t { Basic = 0, Sonic = 1, Electric = 2, Heavy = 3 };

}  // namespace Halvek
