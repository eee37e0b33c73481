#pragma once
// The game index used by the catalogue, the hub and the active-level record.
namespace Common::Game {

enum class VelmoraGame { Varnhold = 0, Halvek = 1, Corvane = 2, Thalvor = 3, Zephran = 4, Orthelle = 5, Kestamir = 6, Total = 7 };

}  // namespace Common::Game
