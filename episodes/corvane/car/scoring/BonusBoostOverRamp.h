#pragma once
// The car level's points for boosting over a ramp: each collider of the player's car body that
// enters the ramp's volume while the car boosts.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class Rigidbody;
}
namespace Corvane {
class CorvaneGameManager;
}
namespace Corvane::Car {
class CarUserControl;
}
namespace Corvane::Car::SpeedBoost {
class CarSpeedModifierBoostGauge;
}

namespace Corvane::Car::Scoring {

class BonusBoostOverRamp : public Engine::Component {
public:
    BonusBoostOverRamp() = default;

    void OnCreate() override;
    void OnVolumeEnter(Engine::Collider& other) override;

private:
    Engine::RunState<Engine::Handle<CorvaneGameManager>> corvaneGameManager;
    Engine::RunState<Engine::Handle<CarUserControl>> carUserControl;
    Engine::RunState<Engine::Handle<Engine::Rigidbody>> carUserControlRigidbody;
    Engine::RunState<Engine::Handle<SpeedBoost::CarSpeedModifierBoostGauge>> carSpeedModifierBoostGauge;
};

}  // namespace Corvane::Car::Scoring
