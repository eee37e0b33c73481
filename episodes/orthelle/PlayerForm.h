#pragma once
// The player's form in the arena: the goddess form is earned by kills and lasts a while.

namespace Orthelle {

enum class PlayerForm { human = 0, goddess = 1 };

}  // namespace Orthelle
