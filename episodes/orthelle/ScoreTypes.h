#pragma once
// The kinds of points the arena awards.

namespace Orthelle {

enum class ScoreTypes { hit = 0, shieldDash = 1, swordDash = 2, boosh = 3, punch = 4, kill = 5, waveClear = 6 };

}  // namespace Orthelle
