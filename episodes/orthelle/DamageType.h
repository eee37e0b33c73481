#pragma once
// What dealt a blow to an enemy; the scoring and the enemies' reactions read it.

namespace Orthelle {

enum class DamageType { sword = 0, shield = 1, boosh = 2, punch = 3, swordDash = 4, shieldDash = 5, none = 6 };

}  // namespace Orthelle
