/*
 * Looks up one number in a table of six positions by two targets and hands it to the car.
 * ApplySpeedModifier indexes by position and then by target, and passes the target along so that
 * the controller knows which quantity the value is for. It relies on the controller handle that
 * OnCreate fills.
 */
#include "episodes/corvane/car/ai/CarAiSpeedModifierProperties.h"

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "episodes/corvane/car/CarController.h"

namespace Corvane::Car::Ai {

int CarAiSpeedModifierProperties::TargetValueData::operator[](TargetType targetType) const {
    switch (targetType) {
        case TargetType::FullTorqueOverAllWheels: return fullTorqueOverAllWheels;
        case TargetType::TopSpeed: return topSpeed;
        case TargetType::Total: throw std::invalid_argument("Total is not accepted (Parameter 'targetType')");
    }
    // Reached by a number cast to the enum that matches no enumerator, for example 3; Total, which
    // is 2, has already thrown above.
    throw std::out_of_range("targetType: " + std::to_string(static_cast<int>(targetType)));
}

CarAiSpeedModifierProperties::TargetValueData& CarAiSpeedModifierProperties::LocationData::operator[](
    TriggerPosition triggerPosition) {
    switch (triggerPosition) {
        case TriggerPosition::NearInFront: return nearInFront;
        case TriggerPosition::MiddleInFront: return middleInFront;
        case TriggerPosition::FarInFront: return farInFront;
        case TriggerPosition::NearBehind: return nearBehind;
        case TriggerPosition::MiddleBehind: return middleBehind;
        case TriggerPosition::FarBehind: return farBehind;
        case TriggerPosition::Total: throw std::invalid_argument("Total is not accepted (Parameter 'triggerPosition')");
    }
    throw std::out_of_range("triggerPosition: " + std::to_string(static_cast<int>(triggerPosition)));
}

const CarAiSpeedModifierProperties::TargetValueData& CarAiSpeedModifierProperties::LocationData::operator[](
    TriggerPosition triggerPosition) const {
    // The cast lets both overloads share one switch; nothing is written, and the entry goes back
    // out as a const reference.
    return const_cast<LocationData&>(*this)[triggerPosition];
}

void CarAiSpeedModifierProperties::OnCreate() {
    carController = Engine::Handle<CarController>(GetComponent<CarController>());
}

void CarAiSpeedModifierProperties::ApplySpeedModifier(TriggerPosition triggerPosition, TargetType targetType) {
    // The lookup comes before the controller check, so a bad position or target throws even on a
    // car without a controller.
    const int value = locationData[triggerPosition][targetType];
    if (CarController* car = carController.Get()) car->ApplySpeedModifierProperty(value, targetType);
}

}  // namespace Corvane::Car::Ai
