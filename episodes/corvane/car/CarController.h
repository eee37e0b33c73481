#pragma once
// The car model of the player's Strivane and of every enemy car: a driver calls Move once per physics
// step with steering, throttle, foot brake and hand brake; the controller sets the four wheels' steer
// angles and torques, helps the velocity follow the heading, caps the speed, runs five gears and the
// engine revolutions, presses the car onto the track and cuts torque while the driven wheels spin.
// Speed zones and the boost change its top speed, torque and down-force for a while.
//
// It follows the timeline on the car's root object: easing counts that timeline's delta time, and the
// steer help and the speed cap scale the velocity by its time scale (clamped to 0..1), so a paused
// timeline brings a grounded car to rest while its driver goes on calling Move.
//
// Speeds: CurrentSpeed is always miles per hour (|velocity| x 2.2369363); topspeed is in speedType's
// unit for the cap, but the gears compare CurrentSpeed against it as it stands.
//
// Guards the model does not have elsewhere: a Move input that is not a number counts as 0 (logged once
// per input); a top speed of 0 or less is taken as MinTopSpeed in the gear and revolution ratios; a
// smoothing duration of 0 or less sets the new top speed at once.
#include <array>
#include <cfloat>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "episodes/corvane/car/CarDriveType.h"
#include "episodes/corvane/car/SpeedType.h"
#include "episodes/corvane/car/ai/TargetType.h"

namespace Engine {
class Rigidbody;
class Timeline;
class WheelCollider;
}  // namespace Engine

namespace Corvane::Car {

class CarController : public Engine::Component {
public:
    static constexpr float kReversingThreshold = 0.01f;
    static constexpr int noOfGears = 5;
    static constexpr float MphPerMetrePerSecond = 2.2369363f;
    static constexpr float KphPerMetrePerSecond = 3.6f;
    static constexpr float MinTopSpeed = 0.001f;
    // The routine name of the top-speed easing; short enough to be kept without the heap, as a zone
    // starts one for every car that enters it.
    static constexpr const char* SpeedEasingRoutine = "SpeedEasing";

    CarController() = default;

    // Editor-set.
    float fullTorqueOverAllWheels = 0.0f;
    float topspeed = 200.0f;
    CarDriveType carDriveType = CarDriveType::FourWheelDrive;
    // Front (steered) wheels at 0 and 1, rear at 2 and 3, all on one rigid body.
    std::array<Engine::Ref<Engine::WheelCollider>, 4> wheelColliders;
    Engine::Vector3 centreOfMassOffset{0.0f};
    float maximumSteerAngle = 0.0f;
    float steerHelper = 0.0f;
    float tractionControl = 0.0f;
    float reverseTorque = 0.0f;
    float downforce = 100.0f;
    SpeedType speedType = SpeedType::Mph;
    float revRangeBoundary = 1.0f;
    float slipLimit = 0.0f;
    float brakeTorque = 0.0f;
    float smoothSpeedDuration = 0.0f;

    static float KReversingThreshold() { return kReversingThreshold; }

    bool CannotDrive() const { return cannotDrive; }
    void SetCannotDrive(bool value) { cannotDrive = value; }
    float Revs() const { return revs; }
    void SetRevs(float value) { revs = value; }
    float AccelInput() const { return accelInput; }
    void SetAccelInput(float value) { accelInput = value; }
    float BrakeInput() const { return brakeInput; }
    void SetBrakeInput(float value) { brakeInput = value; }
    float CurrentSteerAngle() const { return currentSteerAngle; }
    void SetCurrentSteerAngle(float value) { currentSteerAngle = value; }
    const Engine::Vector3& MPrevpos() const { return mPrevpos; }
    void SetMPrevpos(const Engine::Vector3& value) { mPrevpos = value; }
    const Engine::Vector3& MPos() const { return mPos; }
    void SetMPos(const Engine::Vector3& value) { mPos = value; }
    bool Skidding() const { return skidding; }
    void SetSkidding(bool value) { skidding = value; }

    // Miles per hour, whatever speedType says.
    float CurrentSpeed() const;
    float MaxSpeed() const { return topspeed; }
    int GearNum() const { return gearNum; }
    float GearFactor() const { return gearFactor; }
    float CurrentTorque() const { return currentTorque; }
    float MaxHandbrakeTorque() const { return maxHandbrakeTorque; }
    float DownForceInternal() const { return downForceInternal; }
    float TopSpeedInternal() const { return topSpeedInternal; }
    Engine::Rigidbody* Body() const { return rigidbody.Get(); }

    void Move(float steering, float accel, float footbrake, float handbrake);
    void ApplySpeedModification(int value) { SmoothSpeedModifications(value); }
    void SmoothSpeedModifications(int value);
    void RestoreSpeedModification();
    // std::invalid_argument for Total, std::out_of_range for a value outside the enumeration.
    void ApplySpeedModifierProperty(int value, Ai::TargetType targetType);
    void ApplyDownForceModifierProperty(int force, int seconds);
    void RestoreDownForceProperty() { downforce = downForceInternal; }

    void OnCreate() override;

private:
    float Sanitised(float value, int input);
    float TimeScale() const;
    float DeltaTime() const;
    float SpeedRatio() const;
    void SteerHelper();
    void ApplyDrive(float accel, float footbrake);
    void CapSpeed();
    void CalculateRevs();
    void GearChanging();
    void AddDownForce();
    void TractionControl();
    void AdjustTorque(float forwardSlip);
    Engine::Routine SpeedEasing(float target);
    Engine::Routine DownForceRestore(int seconds);

    Engine::RunState<bool> cannotDrive;
    Engine::RunState<float> revs{0.0f};
    Engine::RunState<float> accelInput{0.0f};
    Engine::RunState<float> brakeInput{0.0f};
    Engine::RunState<float> currentSteerAngle{0.0f};
    Engine::RunState<Engine::Vector3> mPrevpos{Engine::Vector3(0.0f)};
    Engine::RunState<Engine::Vector3> mPos{Engine::Vector3(0.0f)};
    Engine::RunState<bool> skidding;
    Engine::RunState<float> maxHandbrakeTorque{FLT_MAX};
    Engine::RunState<int> gearNum{0};
    Engine::RunState<float> gearFactor{0.0f};
    Engine::RunState<float> oldRotation{0.0f};
    Engine::RunState<float> currentTorque{0.0f};
    Engine::RunState<Engine::Handle<Engine::Rigidbody>> rigidbody;
    Engine::RunState<float> downForceInternal{0.0f};
    Engine::RunState<float> topSpeedInternal{0.0f};
    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;
    Engine::RunState<unsigned> refusedInputs{0u};
};

}  // namespace Corvane::Car
