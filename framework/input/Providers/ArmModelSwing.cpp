/*
 * Poses the joints for swinging by splitting the controller's rotation over shoulder, elbow and
 * wrist, with a split that moves towards the wrist at extreme angles.
 */
#include "framework/input/Providers/ArmModelSwing.h"

#include <cmath>

namespace QuorvexVR::Application::Input::Providers {

ArmModelSwing::ArmModelSwing(Provider& provider) : ArmModel(provider, MobileMovementType::Swing) {
    ArmExtensionOffset = Engine::Vector3(0.0f, 0.0f, 0.0f);
}

void ArmModelSwing::CalculateFinalJointRotations(const Engine::Quaternion& controllerOrientation,
                                                 const Engine::Quaternion& xyRotation, const Engine::Quaternion&) {
    // Total bend away from straight ahead, in degrees, which alone picks the split.
    const float angle = Engine::Quat::Angle(xyRotation, Constants::Identity);
    float shift = Engine::Mathf::Clamp((angle - MinJointShiftAngle) / (MaxJointShiftAngle - MinJointShiftAngle), 0.0f, 1.0f);
    // The sixth power holds the shift back until near the end: 170 degrees gives 0.5, then about
    // 0.016, so the shoulder's share only drops from 0.5 to about 0.494.
    shift = std::pow(shift, JointShiftExponent);
    const float shoulderRatio = Engine::Mathf::Lerp(ShoulderRotationRatio, ShiftedShoulderRotationRatio, shift);
    const float elbowRatio = Engine::Mathf::Lerp(ElbowRotationRatio, ShiftedElbowRotationRatio, shift);
    const float wristRatio = Engine::Mathf::Lerp(WristRotationRatio, ShiftedWristRotationRatio, shift);
    // Both sets of shares sum to 1, and each joint builds on its parent, so this order matters.
    ShoulderRotation = TorsoRotation * Engine::Quat::Lerp(Constants::Identity, xyRotation, shoulderRatio);
    ElbowRotation = ShoulderRotation * Engine::Quat::Lerp(Constants::Identity, xyRotation, elbowRatio);
    WristRotation = ElbowRotation * Engine::Quat::Lerp(Constants::Identity, xyRotation, wristRatio);
    ControllerRotation = TorsoRotation * controllerOrientation * AxisAngle90Right;
}

}  // namespace QuorvexVR::Application::Input::Providers
