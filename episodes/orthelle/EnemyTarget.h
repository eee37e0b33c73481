#pragma once
// What an enemy goes for.
namespace Orthelle {

enum class EnemyTarget { Player = 0, Tower = 1 };

}  // namespace Orthelle
