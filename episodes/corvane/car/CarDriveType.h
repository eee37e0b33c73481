/*
 * Gives the three drive layouts fixed integer values, 0 to 2.
 */
#pragma once
namespace Corvane::Car {

enum class CarDriveType { FrontWheelDrive = 0, RearWheelDrive = 1, FourWheelDrive = 2 };

}  // namespace Corvane::Car
