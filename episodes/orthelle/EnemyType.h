#pragma once
// What kind of enemy a template is; a Flyer starts no movement of its own.
namespace Orthelle {

enum class EnemyType { Melee = 0, Shooter = 1, Flyer = 2 };

}  // namespace Orthelle
