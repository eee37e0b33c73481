#pragma once
// Which of a car's values a speed zone changes (the car model and the enemy speed zones share it).
namespace Corvane::Car::Ai {

enum class TargetType { FullTorqueOverAllWheels = 0, TopSpeed = 1, Total = 2 };

}  // namespace Corvane::Car::Ai
