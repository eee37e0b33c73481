#pragma once
// The side a weapon struck an enemy from; it chooses the enemy's hit reaction.
namespace Orthelle {

enum class AttackDirection { Left = 0, Right = 1, Center = 2 };

}  // namespace Orthelle
