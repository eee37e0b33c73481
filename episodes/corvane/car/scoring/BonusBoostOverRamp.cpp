/*
 * Finds the player's body and boost gauge through the game manager once, in OnCreate, and later
 * checks each collider entering the volume against them. Points are added only while the gauge's
 * Boosting flag is set.
 */
#include "episodes/corvane/car/scoring/BonusBoostOverRamp.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "episodes/corvane/CorvaneGameManager.h"
#include "episodes/corvane/car/CarUserControl.h"
#include "episodes/corvane/car/speedboost/CarSpeedModifierBoostGauge.h"

namespace Corvane::Car::Scoring {

void BonusBoostOverRamp::OnCreate() {
    auto* manager = GetWorld().FindObjectOfType<CorvaneGameManager>();
    corvaneGameManager = Engine::Handle<CorvaneGameManager>(manager);
    // Everything hangs on the manager: without it, or without its car, the handles below stay
    // empty and no entry scores.
    CarUserControl* driver = manager ? manager->CarUserControl.Get() : nullptr;
    carUserControl = Engine::Handle<CarUserControl>(driver);
    carUserControlRigidbody = Engine::Handle<Engine::Rigidbody>(driver ? driver->GetComponent<Engine::Rigidbody>() : nullptr);
    carSpeedModifierBoostGauge = Engine::Handle<SpeedBoost::CarSpeedModifierBoostGauge>(
        driver ? driver->GetComponentInChildren<SpeedBoost::CarSpeedModifierBoostGauge>(true) : nullptr);
}

void BonusBoostOverRamp::OnVolumeEnter(Engine::Collider& other) {
    Engine::Rigidbody* body = other.AttachedRigidbody();
    // The null test matters: a collider with no body could otherwise equal an empty
    // carUserControlRigidbody.
    if (!body || body != carUserControlRigidbody.Get()) return;
    const auto* gauge = carSpeedModifierBoostGauge.Get();
    CorvaneGameManager* manager = corvaneGameManager.Get();
    if (gauge && gauge->Boosting && manager) manager->CurrentPointsForBoostingOverRamp += manager->PointsForBoostingOverRamp;
}


}  // namespace Corvane::Car::Scoring
