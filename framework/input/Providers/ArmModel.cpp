/*
 * Estimates the position of a hand-held controller from its orientation and turning rate. Update
 * swings the torso toward the head's heading, mirrors the rest joints for the hand, splits the
 * controller's swing between elbow and wrist, and chains the joints into a hand pose. The joint
 * positions start each pass as local offsets and end it as positions, so the steps must keep their
 * order. The torso direction carries over from call to call; Save and Restore let a trial run
 * leave it untouched.
 */
#include "framework/input/Providers/ArmModel.h"

#include <cmath>

#include "engine/input/ControllerProvider.h"
#include "engine/input/HeadTracker.h"
#include "framework/input/Providers/Provider.h"

namespace QuorvexVR::Application::Input::Providers {

using Engine::Quaternion;
using Engine::Vector3;

ArmModel::ArmModel(Provider& provider, MobileMovementType mobileMovement) : provider(&provider), mobileMovement(mobileMovement) {}

Quaternion ArmModel::HeadRotation() const { return provider->HeadTracker().LocalRotation(); }

Vector3 ArmModel::HeadPosition() const { return provider->HeadTracker().LocalPosition(); }

Vector3 ArmModel::HeadForward() const { return HeadRotation() * Constants::Forward; }

void ArmModel::SetHandedness(Engine::ControllerHandedness value) {
    handedness = value;
    // Error is reported to the provider as the right hand, while the handedness field keeps Error
    // for the steps in Update.
    provider->PreferredHandSetter(value == Engine::ControllerHandedness::Left ? ReticleSystem::Hand::Left
                                                                              : ReticleSystem::Hand::Right);
}

Vector3 ArmModel::ApplyInverseNeckModel(const Vector3& position) const {
    // Takes out the shift that turning the head about the neck adds. With an unturned head the
    // subtracted offset has no height part, so position.y is unchanged.
    return position - (HeadRotation() * Constants::NeckOffset - Constants::NeckOffset.y * Constants::Up);
}

void ArmModel::Update() {
    // 1. Handedness, which also picks the provider's preferred hand for this frame.
    SetHandedness(provider->ControllerProvider->UserHandedness());
    // Mirrors sideways offsets: a rest x of 0.2 becomes 0.2 for right, -0.2 for left and 0 for
    // Error, which puts the joints on the body's middle plane.
    handedMultiplier.x = handedness == Engine::ControllerHandedness::Right  ? 1.0f
                         : handedness == Engine::ControllerHandedness::Left ? -1.0f
                                                                            : 0.0f;

    // 2. The torso follows the head's heading only while the controller turns.
    Vector3 heading = HeadForward();
    // Drops the pitch, so nodding does not tilt the torso.
    heading.y = 0.0f;
    heading = Engine::Vector::Normalize(heading);
    const float gyroLength = Engine::Vector::Magnitude(provider->ControllerState.gyro);
    // A gyro length up to 0.2 gives 0 and holds the torso still; 2.45 gives 0.05, and from 4.7 on
    // the share stays at 0.1. It applies per call and is not scaled by elapsed time.
    const float follow = Engine::Mathf::Clamp((gyroLength - 0.2f) / 45.0f, 0.0f, 0.1f);
    torsoDirection = Engine::Vector::Slerp(torsoDirection, heading, follow);
    TorsoRotation = Engine::Quat::FromToRotation(Constants::Forward, torsoDirection);

    // 3, 4. Joints at rest, mirrored for the hand.
    UpdateHeadPosition();
    elbowPosition = ElbowRestPosition * handedMultiplier;
    wristPosition = WristRestPosition * handedMultiplier;
    controllerPosition = ControllerRestPosition * handedMultiplier;

    // 5. The controller relative to the torso.
    const Quaternion controllerOrientation = Engine::Quat::Inverse(TorsoRotation) * provider->ControllerState.orientation;
    const Vector3 controllerForward = controllerOrientation * Constants::Forward;
    // Elevation of the pointing direction: 0 when level, 90 straight up, -90 straight down.
    const float xAngle = 90.0f - Engine::Vector::Angle(controllerForward, Constants::Up);
    // The swing without roll; roll about the pointing axis stays in controllerOrientation and
    // reaches just the final controller rotation.
    const Quaternion xyRotation = Engine::Quat::FromToRotation(Constants::Forward, controllerForward);

    // 6 to 9.
    const float extensionRatio = CalculateExtensionRatio(xAngle);
    // Must come before the chain below, which turns the extended elbow offset by the shoulder and
    // hangs the wrist and controller from it.
    ApplyExtensionOffset(extensionRatio);
    const Quaternion lerpRotation = CalculateLerpRotation(xyRotation, extensionRatio);
    CalculateFinalJointRotations(controllerOrientation, xyRotation, lerpRotation);

    // 10. Down the chain.
    elbowPosition = headPosition + ShoulderRotation * elbowPosition;
    // Reads the elbow's new position as origin and the wrist's old value as a local offset; the
    // next line does the same one joint further on, so the order matters.
    wristPosition = elbowPosition + ElbowRotation * wristPosition;
    controllerPosition = wristPosition + WristRotation * controllerPosition;

    // 11. The pose goes to the user's hand; with no handedness known, to both.
    switch (handedness) {
        case Engine::ControllerHandedness::Right:
            // Resetting the idle hand leaves no stale pose behind when the handedness changes.
            leftHandPosition = Constants::Zero;
            leftHandRotation = Constants::Identity;
            rightHandPosition = controllerPosition;
            rightHandRotation = ControllerRotation;
            break;
        case Engine::ControllerHandedness::Left:
            leftHandPosition = controllerPosition;
            leftHandRotation = ControllerRotation;
            rightHandPosition = Constants::Zero;
            rightHandRotation = Constants::Identity;
            break;
        case Engine::ControllerHandedness::Error:
            leftHandPosition = controllerPosition;
            leftHandRotation = ControllerRotation;
            rightHandPosition = controllerPosition;
            rightHandRotation = ControllerRotation;
            break;
    }
}

// Pins the head at the origin, so the resulting hand positions are relative to the head and its
// own movement does not enter.
void ArmModel::UpdateHeadPosition() { headPosition = Constants::Zero; }

// Rises linearly from 0 at MinExtensionAngle to 1 at MaxExtensionAngle, 0.5 midway, and is clamped
// outside. The two angles must differ, or the division is by zero.
float ArmModel::CalculateExtensionRatio(float xAngle) {
    return Engine::Mathf::Clamp((xAngle - Constants::MinExtensionAngle) / (Constants::MaxExtensionAngle - Constants::MinExtensionAngle),
                                0.0f, 1.0f);
}

void ArmModel::ApplyExtensionOffset(float extensionRatio) {
    elbowPosition += (ArmExtensionOffset * handedMultiplier) * extensionRatio;
}

Quaternion ArmModel::CalculateLerpRotation(const Quaternion& xyRotation, float extensionRatio) {
    const float totalAngle = Engine::Quat::Angle(xyRotation, Constants::Identity);
    // Close to 1 for ordinary swings and falling late: about 0.98 at 90 degrees, 0.91 at 120 and 0
    // at 180, where the elbow takes the whole swing.
    const float suppression = 1.0f - std::pow(totalAngle / 180.0f, 6.0f);
    // The wrist's share of the swing. With an ElbowBendRatio of 0.6 and no extension it is 0.4
    // before suppression; raising the arm increases it.
    const float t = suppression * ((1.0f - ElbowBendRatio) + ElbowBendRatio * extensionRatio * Constants::ExtensionWeight);
    return Engine::Quat::Lerp(Constants::Identity, xyRotation, t);
}

void ArmModel::CalculateFinalJointRotations(const Quaternion& controllerOrientation, const Quaternion& xyRotation,
                                            const Quaternion& lerpRotation) {
    ShoulderRotation = TorsoRotation;
    // The elbow takes what the wrist leaves. For a 50 degree swing with about 20 in lerpRotation,
    // the elbow turns about 30 and the wrist line below brings the total back to 50, as both parts
    // share one axis.
    ElbowRotation = TorsoRotation * Engine::Quat::Inverse(lerpRotation) * xyRotation;
    WristRotation = ElbowRotation * lerpRotation;
    ControllerRotation = TorsoRotation * controllerOrientation;
}

ArmModel::Snapshot ArmModel::Save() const {
    // The values are positional and neighbours share a type, so a swapped pair would still
    // compile; keep this order in step with Snapshot's fields.
    return Snapshot{TorsoRotation,     ShoulderRotation,  ElbowRotation,     WristRotation,   ControllerRotation,
                    handedness,        handedMultiplier,  torsoDirection,    headPosition,    elbowPosition,
                    wristPosition,     controllerPosition, leftHandPosition, rightHandPosition, leftHandRotation,
                    rightHandRotation};
}

// The handedness goes back as a value only: the trial ran with the same controller state, so the
// provider's preferred hand it set is the one it had.
void ArmModel::Restore(const Snapshot& snapshot) {
    TorsoRotation = snapshot.torso;
    ShoulderRotation = snapshot.shoulder;
    ElbowRotation = snapshot.elbow;
    WristRotation = snapshot.wrist;
    ControllerRotation = snapshot.controller;
    handedness = snapshot.handedness;
    handedMultiplier = snapshot.handedMultiplier;
    // Without this the next Update would turn the torso onward from where the trial left it.
    torsoDirection = snapshot.torsoDirection;
    headPosition = snapshot.headPosition;
    elbowPosition = snapshot.elbowPosition;
    wristPosition = snapshot.wristPosition;
    controllerPosition = snapshot.controllerPosition;
    leftHandPosition = snapshot.leftHandPosition;
    rightHandPosition = snapshot.rightHandPosition;
    leftHandRotation = snapshot.leftHandRotation;
    rightHandRotation = snapshot.rightHandRotation;
}

}  // namespace QuorvexVR::Application::Input::Providers
