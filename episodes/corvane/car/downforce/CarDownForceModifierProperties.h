#pragma once
// A car's own numbers for a down-force zone: the down-force it takes there and for how many seconds.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Corvane::Car {
class CarController;
}

namespace Corvane::Car::DownForce {

class CarDownForceModifierProperties : public Engine::Component {
public:
    struct TargetValueData {
        int downForce = 0;
        int seconds = 0;
        int DownForce() const { return downForce; }
        void SetDownForce(int value) { downForce = value; }
        int Seconds() const { return seconds; }
        void SetSeconds(int value) { seconds = value; }
    };

    CarDownForceModifierProperties() = default;

    TargetValueData targetValueData;

    void OnCreate() override;
    // The car's down-force becomes downForce at once and comes back after `seconds` of its timeline.
    void ApplyDownForceModifier();
    CarController* Controller() const { return carController.Get(); }

private:
    Engine::RunState<Engine::Handle<CarController>> carController;
};

}  // namespace Corvane::Car::DownForce
