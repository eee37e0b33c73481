#pragma once
// The car level's points beside the kills: cannon kills by a shell (points when the shell's damage
// will kill an enemy car, once per cooldown), machine-gun kills (bound in the scene) and boosting
// over a ramp (each collider of the player's car body entering the ramp's volume while boosting).
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace Engine {
class Rigidbody;
}
namespace Corvane {
class CorvaneGameManager;
}
namespace Corvane::Car {
class CarUserControl;
}
namespace Corvane::Car::Health {
class CollisionDamage;
}
namespace Corvane::Car::SpeedBoost {
class CarSpeedModifierBoostGauge;
}

namespace Corvane::Car::Scoring {

class BaseCannonKills : public Engine::Component {
public:
    BaseCannonKills() = default;

    float registerCollisionDelay = 0.0f;

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnContactEnter(const Engine::Collision& collision) override;

private:
    Engine::Routine CollisionCooldown();

    Engine::RunState<Engine::Handle<CorvaneGameManager>> corvaneGameManager;
    Engine::RoutineHandle collisionCooldown;
    Engine::RunState<bool> registerCollision{true};
    Engine::RunState<Engine::Handle<Health::CollisionDamage>> collisionDamage;
};

class BaseMinigunKills : public Engine::Component {
public:
    BaseMinigunKills() = default;

    void OnCreate() override;
    void IncrementMachineGunKills();
    bool CallNamed(std::string_view name) override;

private:
    Engine::RunState<Engine::Handle<CorvaneGameManager>> corvaneGameManager;
};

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
