#pragma once
// A car's own numbers for a speed zone and for the player's boost: the top speed it takes there (in
// its speed unit) and how long each drain and refill of the boost gauge lasts.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Corvane::Car {
class CarController;
}

namespace Corvane::Car::SpeedBoost {

class CarSpeedModifierProperties : public Engine::Component {
public:
    struct TargetValueData {
        int boostSpeed = 0;
        int seconds = 0;  // kept with the others; nothing reads it
        int secondsCoolDown = 0;
    };

    CarSpeedModifierProperties() = default;

    TargetValueData targetValueData;

    int BoostSpeed() const { return targetValueData.boostSpeed; }
    void SetBoostSpeed(int value) { targetValueData.boostSpeed = value; }
    int Seconds() const { return targetValueData.seconds; }
    void SetSeconds(int value) { targetValueData.seconds = value; }
    int SecondsCoolDown() const { return targetValueData.secondsCoolDown; }
    void SetSecondsCoolDown(int value) { targetValueData.secondsCoolDown = value; }

    void OnCreate() override;
    // Eases the car's top speed to boostSpeed.
    void ApplyCarSpeedModifier();
    // Eases it back to the top speed the car had at its creation.
    void RestoreCarSpeedModifier();
    CarController* Controller() const { return carController.Get(); }

private:
    Engine::RunState<Engine::Handle<CarController>> carController;
};

}  // namespace Corvane::Car::SpeedBoost
