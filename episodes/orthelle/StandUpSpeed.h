#pragma once
// Declared for the enemies' stand-up animations; no code reads it yet.
namespace Orthelle {

enum class StandUpSpeed { Short = 0, Long = 1 };

}  // namespace Orthelle
