#pragma once
// Where an enemy speed zone lies relative to the player's usual place on the track.
namespace Corvane::Car::Ai {

enum class TriggerPosition {
    NearInFront = 0,
    MiddleInFront = 1,
    FarInFront = 2,
    NearBehind = 3,
    MiddleBehind = 4,
    FarBehind = 5,
    Total = 6,
};

}  // namespace Corvane::Car::Ai
