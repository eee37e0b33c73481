/*
 * Drives the player's car from the physics step: PhysicsTick picks up the steering object, turns
 * it into headRotation through SteeringValue and passes that to the CarController. AssignRigidBody
 * has to be called first for the velocity record, the drag filter, the freeze and the pause
 * handling to work, since they all use the body it stores. The driving flag gates the steering and
 * is shared by StopDriving, OnPaused and the routine that announces the start.
 */
#include "episodes/corvane/car/CarUserControl.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "episodes/corvane/CorvaneGameManager.h"
#include "episodes/corvane/car/CarController.h"
#include "episodes/corvane/car/CorvaneButtonInput.h"
#include "episodes/corvane/car/QD_corvaneSceneManager.h"

namespace Corvane::Car {

using Style = QD_corvaneSceneManager::SteeringStyle;

void CarUserControl::OnCreate() {
    carController = Engine::Handle<CarController>(GetComponent<CarController>());
    mainCamera = Engine::Handle<Engine::Camera>(Engine::Camera::Main());
    checkDrivingBool = StartRoutine(CheckDrivingBool());
    if (Corvane::CorvaneGameManager* manager = CorvaneGameManager.Get())
        pauseSubscription = manager->GamePaused.Subscribe(Engine::Delegate<bool>::Bind<&CarUserControl::OnPaused>(this));
}

void CarUserControl::OnBegin() {
    // The head camera may register as the main one after the car is created.
    if (!mainCamera.Get()) mainCamera = Engine::Handle<Engine::Camera>(Engine::Camera::Main());
    qdSceneManagerRef = Engine::Handle<QD_corvaneSceneManager>(QD_corvaneSceneManager::Instance());
}

void CarUserControl::OnDeactivate() {
    checkDrivingBool.Stop();
    pauseSubscription.Reset();
}

// Polls once a frame and raises drivingStart the first time driving is seen true. The routine then
// ends, so a resume after a pause does not raise it again.
Engine::Routine CarUserControl::CheckDrivingBool() {
    while (!driving) co_await Engine::NextFrame{};
    drivingStart.Invoke();
}

// Call this while the body has its normal angular drag: the value read here is what PhysicsTick
// restores at speed, so a call during the jitter filter would keep the raised drag as the normal
// one.
void CarUserControl::AssignRigidBody() {
    gameStarted = true;
    Engine::Rigidbody* body = GetComponent<Engine::Rigidbody>();
    carUserControlRigidbody = Engine::Handle<Engine::Rigidbody>(body);
    if (body) originalAngularDrag = body->AngularDrag();
}

float CarUserControl::Divided(float value) const {
    // A sensitivity of 0 would make every steering value infinite or not a number.
    return objectSteeringSensitivity != 0.0f ? value / objectSteeringSensitivity : 0.0f;
}

// Computes the steering for the current style; returning headRotation means the last value is
// kept. The rotation styles read the y component of a quaternion, not an angle: a pure yaw of 30
// degrees gives sin(15°), about 0.2588. At sensitivity 1 that steers 0.2589 by head and, after the
// factor 2.2, 0.5695 in the Horizontal style.
float CarUserControl::SteeringValue(const QD_corvaneSceneManager& settings) const {
    const Engine::GameObject* watched = watchObject.Get();
    switch (settings.steeringStyle) {
        case Style::HeadTurning: {
            const Engine::Camera* camera = mainCamera.Get();
            const float y = camera ? camera->GetTransform().LocalRotation().y : 0.0f;
            return Divided(y) + 0.0001f;
        }
        case Style::Horizontal:
            if (!settings.canSteer) return -0.0055f;
            if (!watched) return headRotation;
            return Divided(watched->GetTransform().LocalRotation().y * 2.2f) + 0.0001f;
        case Style::Vertical: {
            if (!settings.canSteer) return -0.0055f;
            const Engine::GameObject* wheel = settings.steeringWheel.Get();
            if (!watched || !wheel) return headRotation;
            // Only the height difference counts: an object 0.1 above the wheel, with polarity 1
            // and sensitivity 1, gives 0.27 + 0.001 = 0.271. A polarity of -1 swaps the direction.
            const float height = watched->GetTransform().Position().y - wheel->GetTransform().Position().y;
            return Divided(static_cast<float>(settings.steeringPolarity) * (height * 2.7f)) + 0.001f;
        }
        case Style::Touchpad: {
            const Engine::GameObject* holder = settings.handInputSettings.Get();
            const auto* input = holder ? holder->GetComponent<CorvaneButtonInput>() : nullptr;
            return Divided((input ? input->touchpadXvalues : 0.0f) * 0.35f) + 0.0001f;
        }
        // Nothing is computed for this style, so the steering is whatever SetHeadRotation stored.
        case Style::AirGrab: return headRotation;
        case Style::VerticalTwoControllers: {
            if (!settings.canSteer || settings.airGrabObjects.size() < 2) return headRotation;
            const Engine::GameObject* a = settings.airGrabObjects[0].Get();
            const Engine::GameObject* b = settings.airGrabObjects[1].Get();
            if (!a || !b) return headRotation;
            // Scaled by its own multiplier and not by the steering sensitivity. Heights of 1.3 and
            // 1.1 with multiplier 1 give 0.2, and level objects give 0.
            return (a->GetTransform().Position().y - b->GetTransform().Position().y) * verticalTwoControllersMultiplier;
        }
    }
    return headRotation;
}

void CarUserControl::PhysicsTick() {
    Engine::Rigidbody* body = carUserControlRigidbody.Get();
    if (gameStarted && body) carVelocity = body->Velocity();
    const QD_corvaneSceneManager* settings = qdSceneManagerRef.Get();
    // Refreshed before the driving check, so WatchObject() is current even while the car is not
    // driven, and before SteeringValue reads it.
    watchObject = Engine::Handle<Engine::GameObject>(settings ? settings->currentSteeringObject.Get() : nullptr);
    if (!driving) return;
    if (settings) headRotation = SteeringValue(*settings);
    if (CarController* car = carController.Get()) car->Move(headRotation, 1.0f, 1.0f, 0.0f);

    speedCheckTimer = speedCheckTimer + Engine::Time::FixedDeltaTime();
    // With the default 0.5 s and a 0.02 s step, the drag is chosen about every 25 steps. The timer
    // advances only while driving.
    if (speedCheckTimer >= speedCheckFrequency) {
        if (body) {
            // Squares are compared to avoid a root: with the default 30 the limit is 900, so
            // velocity (20, 0, 20) gives 800 and gets the raised drag, while (30, 0, 0) gets the
            // normal one.
            const float slowest = jitterFilterMinimumSpeed * jitterFilterMinimumSpeed;
            body->SetAngularDrag(Engine::Vector::SqrMagnitude(carVelocity) < slowest ? jitterFilterAngularDrag
                                                                                     : static_cast<float>(originalAngularDrag));
        }
        speedCheckTimer = 0.0f;
    }
}

void CarUserControl::Freeze(Engine::Rigidbody& body) { body.SetConstraints(Engine::RigidbodyConstraints::FreezeAll); }

void CarUserControl::StopDriving() {
    // Cleared so that the next physics step does not call Move with throttle again.
    driving = false;
    if (Engine::Rigidbody* body = carUserControlRigidbody.Get()) Freeze(*body);
    if (CarController* car = carController.Get()) car->Move(headRotation, 0.0f, 0.0f, 1.0f);
}

void CarUserControl::OnPaused(bool isPaused) {
    Engine::Rigidbody* body = carUserControlRigidbody.Get();
    if (!gameStarted || !body || !CorvaneGameManager.Get()) return;
    if (isPaused) {
        // A repeated pause message would otherwise save the frozen state, with driving already
        // false, over the real one.
        if (frozenByPause) return;
        carVelocity = body->Velocity();
        carAngularVelocity = body->AngularVelocity();
        pausedVelocity = carVelocity;
        pausedAngularVelocity = carAngularVelocity;
        pausedFromDriving = static_cast<bool>(driving);
        // Read before Freeze overwrites them, just as driving is saved before it is cleared.
        constraintsBeforePause = body->Constraints();
        driving = false;
        Freeze(*body);
        body->SetIsKinematic(true);
        frozenByPause = true;
        return;
    }
    // A resume without a recorded pause must do nothing, since it would write constraints and
    // velocities that no pause had saved.
    if (!frozenByPause) return;
    frozenByPause = false;
    // The constraints and the kinematic state come off before the velocities go on, because the
    // frozen body would not keep them.
    body->SetConstraints(constraintsBeforePause);
    body->SetIsKinematic(false);
    driving = static_cast<bool>(pausedFromDriving);
    // The velocities the car had, whatever the body kept while it was kinematic.
    body->SetAngularVelocity(pausedAngularVelocity);
    body->SetVelocity(pausedVelocity);
}

}  // namespace Corvane::Car
