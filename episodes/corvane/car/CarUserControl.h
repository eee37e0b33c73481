#pragma once
// The player's driving on the Strivane: every physics step while driving it reads the steering value
// by the scene settings' style and calls the car model with full throttle; below 30 m/s it raises the
// body's angular drag against spinning; it freezes the car under the pause menu and thaws it after.
//
// With no object steering (no hand has taken the wheel yet in a hand style), the last steering value
// holds, and a steering sensitivity of 0 steers straight instead of dividing by it. A resume gives back
// the driving, the freeze and the velocities the car had when the pause began, so a car stopped by
// StopDriving stays stopped.
#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/math/Math.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace Engine {
class Camera;
class GameObject;
class Rigidbody;
}  // namespace Engine

namespace Corvane {
class CorvaneGameManager;
}

namespace Corvane::Car {

class CarController;
class QD_corvaneSceneManager;

class CarUserControl : public Engine::Component {
public:
    CarUserControl() = default;

    // Editor-set.
    Engine::Ref<Corvane::CorvaneGameManager> CorvaneGameManager;
    int steeringSensitivity = 1;
    float objectSteeringSensitivity = 1.0f;
    float verticalTwoControllersMultiplier = 1.0f;
    Engine::BindableEvent<> drivingStart;
    float speedCheckFrequency = 0.5f;
    float jitterFilterMinimumSpeed = 30.0f;
    float jitterFilterAngularDrag = 60.0f;

    bool Driving() const { return driving; }
    void SetDriving(bool value) { driving = value; }
    float HeadRotation() const { return headRotation; }
    void SetHeadRotation(float value) { headRotation = value; }
    int SteeringSensitivity() const { return steeringSensitivity; }
    void SetSteeringSensitivity(int value) { steeringSensitivity = value; }
    float ObjectSteeringSensitivity() const { return objectSteeringSensitivity; }
    void SetObjectSteeringSensitivity(float value) { objectSteeringSensitivity = value; }
    bool GameStarted() const { return gameStarted; }
    float OriginalAngularDrag() const { return originalAngularDrag; }
    Engine::GameObject* WatchObject() const { return watchObject.Get(); }

    void AssignRigidBody();
    void StopDriving();
    void OnPaused(bool isPaused);

    void OnCreate() override;
    void OnBegin() override;
    void PhysicsTick() override;
    void OnDeactivate() override;

private:
    float SteeringValue(const QD_corvaneSceneManager& settings) const;
    float Divided(float value) const;
    void Freeze(Engine::Rigidbody& body);
    Engine::Routine CheckDrivingBool();

    Engine::RunState<Engine::Handle<CarController>> carController;
    Engine::RunState<Engine::Handle<Engine::Camera>> mainCamera;
    Engine::RunState<Engine::Handle<Engine::GameObject>> watchObject;
    Engine::RunState<Engine::Handle<QD_corvaneSceneManager>> qdSceneManagerRef;
    Engine::RunState<Engine::Handle<Engine::Rigidbody>> carUserControlRigidbody;
    Engine::RoutineHandle checkDrivingBool;
    Engine::RunState<Engine::Vector3> carVelocity{Engine::Vector3(0.0f)};
    Engine::RunState<Engine::Vector3> carAngularVelocity{Engine::Vector3(0.0f)};
    Engine::RunState<float> originalAngularDrag{0.0f};
    Engine::RunState<float> speedCheckTimer{0.0f};
    Engine::RunState<bool> gameStarted;
    Engine::RunState<bool> driving;
    Engine::RunState<float> headRotation{0.0f};
    // What the pause found, given back by the resume. The velocities are kept apart from the ones the
    // physics steps record: those go on while the body stands kinematic and would read 0.
    Engine::RunState<Engine::Vector3> pausedVelocity{Engine::Vector3(0.0f)};
    Engine::RunState<Engine::Vector3> pausedAngularVelocity{Engine::Vector3(0.0f)};
    Engine::RunState<bool> pausedFromDriving;
    Engine::RunState<Engine::RigidbodyConstraints> constraintsBeforePause{Engine::RigidbodyConstraints::None};
    Engine::RunState<bool> frozenByPause;
    Engine::Subscription pauseSubscription;
};

}  // namespace Corvane::Car
