#pragma once
namespace Corvane::Car {

// The unit of a car's top speed.
enum class SpeedType { Mph = 0, Kph = 1 };

}  // namespace Corvane::Car
