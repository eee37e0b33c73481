/*
 * Names groups of one to three enemies in melee, shooter and mixed sets, and pairs each enum with
 * a compile-time array of its values. A new enumerator must also be added to its array by hand, or
 * code walking Values will miss it.
 */
#pragma once
// The enemy groups a spawn point draws from at each of its turns.
#include <array>

#include "engine/core/EnumValues.h"

namespace Orthelle {

enum class SpawnConfigMelee { OneMelee = 0, TwoMelee = 1, ThreeMelee = 2 };
enum class SpawnConfigShooter { OneShooter = 0, TwoShooters = 1, ThreeShooters = 2 };
// Numbers don't carry over between the enums: TwoMelee is 2 here but 1 in SpawnConfigMelee, so
// convert by name, not by cast.
enum class SpawnConfigMixed {
    OneMelee = 0,
    OneShooter = 1,
    TwoMelee = 2,
    OneMeleeOneShooter = 3,
    TwoShooters = 4,
    ThreeMelee = 5,
    ThreeShooters = 6,
    TwoMeleeOneShooter = 7,
    OneMeleeTwoShooters = 8,
};

}  // namespace Orthelle

// The specializations sit outside Orthelle because a template can't be specialized from an
// unrelated namespace.
template <>
struct Engine::EnumValues<Orthelle::SpawnConfigMelee> {
    static constexpr std::array Values{Orthelle::SpawnConfigMelee::OneMelee, Orthelle::SpawnConfigMelee::TwoMelee,
                                       Orthelle::SpawnConfigMelee::ThreeMelee};
};
template <>
struct Engine::EnumValues<Orthelle::SpawnConfigShooter> {
    static constexpr std::array Values{Orthelle::SpawnConfigShooter::OneShooter,
                                       Orthelle::SpawnConfigShooter::TwoShooters,
                                       Orthelle::SpawnConfigShooter::ThreeShooters};
};
template <>
struct Engine::EnumValues<Orthelle::SpawnConfigMixed> {
    // Listed in numeric order, so index and value agree: Values[3] is OneMeleeOneShooter, which is
    // 3.
    static constexpr std::array Values{
        Orthelle::SpawnConfigMixed::OneMelee,           Orthelle::SpawnConfigMixed::OneShooter,
        Orthelle::SpawnConfigMixed::TwoMelee,           Orthelle::SpawnConfigMixed::OneMeleeOneShooter,
        Orthelle::SpawnConfigMixed::TwoShooters,        Orthelle::SpawnConfigMixed::ThreeMelee,
        Orthelle::SpawnConfigMixed::ThreeShooters,      Orthelle::SpawnConfigMixed::TwoMeleeOneShooter,
        Orthelle::SpawnConfigMixed::OneMeleeTwoShooters};
};
