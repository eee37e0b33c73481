#pragma once
// An enemy car's own table for the speed zones: for each zone a full torque and a top speed. Entering
// a zone sets the torque at once and eases the top speed.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "episodes/corvane/car/ai/TargetType.h"
#include "episodes/corvane/car/ai/TriggerPosition.h"

namespace Corvane::Car {
class CarController;
}

namespace Corvane::Car::Ai {

class CarAiSpeedModifierProperties : public Engine::Component {
public:
    struct TargetValueData {
        int fullTorqueOverAllWheels = 0;
        int topSpeed = 0;
        // By TargetType: std::invalid_argument for Total, std::out_of_range for a value outside it.
        int operator[](TargetType targetType) const;
    };
    struct LocationData {
        TargetValueData nearInFront, middleInFront, farInFront, nearBehind, middleBehind, farBehind;
        // By TriggerPosition, with the same errors as TargetValueData's.
        const TargetValueData& operator[](TriggerPosition triggerPosition) const;
        TargetValueData& operator[](TriggerPosition triggerPosition);
    };

    CarAiSpeedModifierProperties() = default;

    LocationData locationData;

    void OnCreate() override;
    void ApplySpeedModifier(TriggerPosition triggerPosition, TargetType targetType);

private:
    Engine::RunState<Engine::Handle<CarController>> carController;
};

}  // namespace Corvane::Car::Ai
