/*
 * Turns driver input into wheel torques, steer angles and velocity corrections, all from Move,
 * whose order of calls matters. Speed relative to topspeed picks the gear and the revolutions, and
 * wheel slip adjusts currentTorque, which the next Move hands to the wheels. Zone and boost
 * effects work beside this: they change topspeed, downforce or the torque ceiling, partly through
 * routines that run over several frames. OnCreate has to come first, as it records the values that
 * the restoring calls go back to.
 */
#include "episodes/corvane/car/CarController.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/timecontrol/Timeline.h"

namespace Corvane::Car {

using Engine::Mathf::Clamp;
using Engine::Mathf::Clamp01;
using Engine::Vector3;

namespace {

// Indexed by the input number Move passes to Sanitised, so both must keep the same order.
constexpr const char* InputNames[] = {"steering", "accel", "footbrake", "handbrake"};

// Rises quickly at first and flattens towards 1: 0.2 gives 0.36 and 0.5 gives 0.75.
float CurveFactor(float factor) { return 1.0f - (1.0f - factor) * (1.0f - factor); }

}  // namespace

void CarController::OnCreate() {
    rigidbody = Engine::Handle<Engine::Rigidbody>(GetComponent<Engine::Rigidbody>());
    if (Engine::WheelCollider* wheel = wheelColliders[0].Get())
        if (Engine::Rigidbody* body = wheel->AttachedRigidbody()) body->SetCenterOfMass(centreOfMassOffset);
    maxHandbrakeTorque = FLT_MAX;
    // Starts below the full torque by the traction control share: 2000 with tractionControl 0.25
    // starts at 1500, and AdjustTorque raises it from there.
    currentTorque = fullTorqueOverAllWheels - tractionControl * fullTorqueOverAllWheels;
    downForceInternal = downforce;
    topSpeedInternal = topspeed;
    timeline = Engine::Handle<Engine::Timeline>(GetGameObject().Root().GetComponent<Engine::Timeline>());
    if (!timeline.Get())
        Engine::Log::ErrorFormat("CarController on '{0}' finds no timeline on its root; it runs on the engine's time.", Name());
}

float CarController::CurrentSpeed() const {
    const Engine::Rigidbody* body = rigidbody.Get();
    return body ? Engine::Vector::Magnitude(body->Velocity()) * MphPerMetrePerSecond : 0.0f;
}

float CarController::TimeScale() const {
    const Engine::Timeline* t = timeline.Get();
    return t ? t->TimeScale() : 1.0f;
}

float CarController::DeltaTime() const {
    const Engine::Timeline* t = timeline.Get();
    return static_cast<float>(t ? t->DeltaTime() : Engine::Time::DeltaTime());
}

// Can exceed 1 when the car is faster than topspeed, for instance just after a zone has lowered
// it.
float CarController::SpeedRatio() const { return std::abs(CurrentSpeed() / std::max(topspeed, MinTopSpeed)); }

float CarController::Sanitised(float value, int input) {
    // Infinity is refused as well, so it becomes 0 instead of being clamped to the end of the
    // range. Each input owns one bit of refusedInputs (input 2 has the value 4), which keeps a
    // driver that sends bad values in every step from flooding the log.
    if (std::isfinite(value)) return value;
    const unsigned bit = 1u << input;
    if (!(refusedInputs & bit))
        Engine::Log::WarningFormat("CarController on '{0}' refused a {1} input of {2}; it counts as 0.", Name(),
                                   InputNames[input], value);
    refusedInputs = refusedInputs | bit;
    return 0.0f;
}

void CarController::Move(float steering, float accel, float footbrake, float handbrake) {
    steering = Clamp(Sanitised(steering, 0), -1.0f, 1.0f);
    accel = Clamp(Sanitised(accel, 1), 0.0f, 1.0f);
    // The foot brake arrives as -1..0 and is turned into 0..1: -0.4 becomes 0.4, and a positive
    // value counts as no braking.
    footbrake = -Clamp(Sanitised(footbrake, 2), -1.0f, 0.0f);
    handbrake = Clamp(Sanitised(handbrake, 3), 0.0f, 1.0f);
    accelInput = accel;
    brakeInput = footbrake;

    currentSteerAngle = steering * maximumSteerAngle;
    for (int i = 0; i < 2; ++i)
        if (Engine::WheelCollider* wheel = wheelColliders[i].Get()) wheel->SetSteerAngle(currentSteerAngle);

    SteerHelper();
    if (!cannotDrive) ApplyDrive(accel, footbrake);
    CapSpeed();

    // Has to follow ApplyDrive, which writes the brake torque of the rear wheels too and would
    // overwrite this.
    if (handbrake > 0.0f) {
        const float hbTorque = handbrake * maxHandbrakeTorque;
        for (int i = 2; i < 4; ++i)
            if (Engine::WheelCollider* wheel = wheelColliders[i].Get()) wheel->SetBrakeTorque(hbTorque);
    }

    // Uses the gear from before GearChanging, so the revolutions follow a gear change one step
    // later.
    CalculateRevs();
    GearChanging();
    AddDownForce();
    TractionControl();
}

void CarController::SteerHelper() {
    // One wheel off the ground is enough to skip the help. oldRotation then keeps the heading from
    // before the jump.
    for (const auto& wheel : wheelColliders)
        if (!wheel.Get() || !wheel->IsGrounded()) return;
    const float y = Engine::Quat::EulerAngles(GetTransform().Rotation()).y;
    // Drops large jumps in heading, such as the one after a long flight or the wrap from 359 to 1
    // degrees, which would otherwise swing the velocity round.
    if (std::abs(oldRotation - y) < 10.0f) {
        if (Engine::Rigidbody* body = rigidbody.Get()) {
            // With steerHelper 0.5, a heading change of 2 degrees turns the velocity by 1 degree.
            const Engine::Quaternion turn = Engine::Quat::AngleAxis((y - oldRotation) * steerHelper, Engine::Vector::Up());
            body->SetVelocity(Engine::Quat::Rotate(turn, body->Velocity()) * Clamp01(TimeScale()));
        }
    }
    oldRotation = y;
}

void CarController::ApplyDrive(float accel, float footbrake) {
    const auto motor = [&](int i, float torque) {
        if (Engine::WheelCollider* wheel = wheelColliders[i].Get()) wheel->SetMotorTorque(torque);
    };
    // The driven wheels share currentTorque: at full throttle, 2000 gives 500 to each of four
    // wheels or 1000 to each of two.
    switch (carDriveType) {
        case CarDriveType::FourWheelDrive: {
            const float thrust = accel * (currentTorque / 4.0f);
            for (int i = 0; i < 4; ++i) motor(i, thrust);
            break;
        }
        case CarDriveType::FrontWheelDrive: {
            const float thrust = accel * (currentTorque / 2.0f);
            motor(0, thrust);
            motor(1, thrust);
            break;
        }
        case CarDriveType::RearWheelDrive: {
            const float thrust = accel * (currentTorque / 2.0f);
            motor(2, thrust);
            motor(3, thrust);
            break;
        }
    }
    const Engine::Rigidbody* body = rigidbody.Get();
    // Decides what the foot brake does: above 5 mph and moving within 50 degrees of the nose it
    // brakes, otherwise it reverses the car.
    const bool rollingForward = CurrentSpeed() > 5.0f && body &&
                                Engine::Vector::Angle(GetTransform().Forward(), body->Velocity()) < 50.0f;
    for (int i = 0; i < 4; ++i) {
        Engine::WheelCollider* wheel = wheelColliders[i].Get();
        if (!wheel) continue;
        if (rollingForward) {
            // Written with the pedal up as well, which sets the brake torque back to 0.
            wheel->SetBrakeTorque(brakeTorque * footbrake);
        } else if (footbrake > 0.0f) {
            wheel->SetBrakeTorque(0.0f);
            // Replaces the thrust set above, so the foot brake wins over the throttle here, and it
            // drives all four wheels whatever the drive type.
            wheel->SetMotorTorque(-reverseTorque * footbrake);
        }
    }
}

void CarController::CapSpeed() {
    Engine::Rigidbody* body = rigidbody.Get();
    if (!body) return;
    const Vector3 v = body->Velocity();
    const float factor = speedType == SpeedType::Mph ? MphPerMetrePerSecond : KphPerMetrePerSecond;
    // Dividing by factor brings the cap back to metres per second: 200 is about 89.4 in mph and
    // 55.6 in kph. The direction of travel is kept.
    if (Engine::Vector::Magnitude(v) * factor > topspeed)
        body->SetVelocity(Engine::Vector::Normalize(v) * (topspeed / factor) * Clamp01(TimeScale()));
}

void CarController::CalculateRevs() {
    const float f = 1.0f / static_cast<float>(noOfGears);
    // Where the speed lies within the current gear's band: with five gears, gear 1 covers 0.2 to
    // 0.4, so a ratio of 0.3 gives 0.5.
    const float target = Engine::Mathf::InverseLerp(f * gearNum, f * (gearNum + 1), SpeedRatio());
    // Closes part of the gap per step, a tenth at a delta of 0.02, so the revolutions glide after
    // a gear change.
    gearFactor = Engine::Mathf::Lerp(gearFactor, target, DeltaTime() * 5.0f);
    const float gearNumFactor = gearNum / static_cast<float>(noOfGears);
    // Higher gears start from higher revolutions: gear 2 has a gearNumFactor of 0.4, so its range
    // begins at 0.64 of revRangeBoundary.
    const float revsRangeMin = Engine::Mathf::LerpUnclamped(0.0f, revRangeBoundary, CurveFactor(gearNumFactor));
    const float revsRangeMax = Engine::Mathf::LerpUnclamped(revRangeBoundary, 1.0f, gearNumFactor);
    revs = Engine::Mathf::LerpUnclamped(revsRangeMin, revsRangeMax, gearFactor);
}

void CarController::GearChanging() {
    const float f = SpeedRatio();
    const float upGearLimit = (1.0f / noOfGears) * (gearNum + 1);
    const float downGearLimit = (1.0f / noOfGears) * gearNum;
    // Moves at most one gear per step, as a ratio cannot be below the lower limit and above the
    // upper one. The gear stays within 0 to noOfGears - 1.
    if (gearNum > 0 && f < downGearLimit) gearNum = gearNum - 1;
    if (f > upGearLimit && gearNum < noOfGears - 1) gearNum = gearNum + 1;
}

void CarController::AddDownForce() {
    Engine::WheelCollider* wheel = wheelColliders[0].Get();
    Engine::Rigidbody* body = wheel ? wheel->AttachedRigidbody() : nullptr;
    if (!body) return;
    // Grows with speed in metres per second: a downforce of 100 at 30 m/s pushes down with 3000.
    body->AddForce(-Engine::Vector::Up() * downforce * Engine::Vector::Magnitude(body->Velocity()));
}

void CarController::TractionControl() {
    const auto adjust = [&](int i) {
        Engine::WheelHit hit;
        Engine::WheelCollider* wheel = wheelColliders[i].Get();
        // A missing or airborne wheel counts as having no slip. Each driven wheel adjusts the
        // shared torque in turn, so four-wheel drive can change it four times per step.
        AdjustTorque(wheel && wheel->GetGroundHit(hit) ? hit.forwardSlip : 0.0f);
    };
    switch (carDriveType) {
        case CarDriveType::FourWheelDrive:
            for (int i = 0; i < 4; ++i) adjust(i);
            break;
        case CarDriveType::RearWheelDrive:
            adjust(2);
            adjust(3);
            break;
        case CarDriveType::FrontWheelDrive:
            adjust(0);
            adjust(1);
            break;
    }
}

void CarController::AdjustTorque(float forwardSlip) {
    // Once a cut has taken the torque below zero, the next call raises it again even if the wheel
    // still slips.
    if (forwardSlip >= slipLimit && currentTorque >= 0.0f) {
        currentTorque = currentTorque - 10.0f * tractionControl;
    } else {
        currentTorque = currentTorque + 10.0f * tractionControl;
        if (currentTorque > fullTorqueOverAllWheels) currentTorque = fullTorqueOverAllWheels;
    }
}

void CarController::SmoothSpeedModifications(int value) {
    StartRoutine(SpeedEasingRoutine, SpeedEasing(static_cast<float>(value)));
}

void CarController::RestoreSpeedModification() { SmoothSpeedModifications(static_cast<int>(topSpeedInternal)); }

void CarController::ApplySpeedModifierProperty(int value, Ai::TargetType targetType) {
    switch (targetType) {
        // Only the ceiling changes at once; currentTorque moves to it through AdjustTorque in
        // later steps.
        case Ai::TargetType::FullTorqueOverAllWheels: fullTorqueOverAllWheels = static_cast<float>(value); return;
        case Ai::TargetType::TopSpeed: SmoothSpeedModifications(value); return;
        case Ai::TargetType::Total: throw std::invalid_argument("Total is not accepted (Parameter 'targetType')");
    }
    throw std::out_of_range("targetType: " + std::to_string(static_cast<int>(targetType)));
}

void CarController::ApplyDownForceModifierProperty(int force, int seconds) {
    downforce = static_cast<float>(force);
    StartRoutine(DownForceRestore(seconds));
}

Engine::Routine CarController::SpeedEasing(float target) {
    // Written as a negation so that a duration that is not a number also takes this way out.
    if (!(smoothSpeedDuration > 0.0f)) {
        topspeed = target;
        co_return;
    }
    float elapsed = 0.0f;
    float t = 0.0f;
    for (;;) {
        const float dt = DeltaTime();
        elapsed += dt;
        t += dt / smoothSpeedDuration;
        // Starts from the already eased value with a growing t, so it runs ahead of a straight
        // line: from 100 to 200 in quarter steps it gives 125, 162.5, about 190.6, then 200.
        topspeed = Engine::Mathf::Lerp(topspeed, target, t);
        if (elapsed > smoothSpeedDuration) co_return;
        co_await Engine::EndOfFrame{};
    }
}

Engine::Routine CarController::DownForceRestore(int seconds) {
    float elapsed = 0.0f;
    for (;;) {
        co_await Engine::EndOfFrame{};
        elapsed += DeltaTime();
        if (elapsed > static_cast<float>(seconds)) {
            // Goes back to the value recorded in OnCreate, not to the one in force before the
            // modifier.
            downforce = downForceInternal;
            co_return;
        }
    }
}

}  // namespace Corvane::Car
