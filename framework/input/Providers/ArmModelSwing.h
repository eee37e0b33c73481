#pragma once
// The arm model for swinging: no elbow extension, and the controller's rotation shared out over
// shoulder, elbow and wrist (more to the wrist when pointing nearly backwards). Its controller, and so
// the hand pose, is turned 90 degrees about the controller's right axis.
#include "framework/input/Providers/ArmModel.h"

namespace QuorvexVR::Application::Input::Providers {

class ArmModelSwing final : public ArmModel {
public:
    static inline const Engine::Quaternion AxisAngle90Right = Engine::Quat::AngleAxis(90.0f, Engine::Vector3(1.0f, 0.0f, 0.0f));

    static constexpr float ShoulderRotationRatio = 0.5f;
    static constexpr float ElbowRotationRatio = 0.3f;
    static constexpr float WristRotationRatio = 0.2f;
    static constexpr float MinJointShiftAngle = 160.0f;
    static constexpr float MaxJointShiftAngle = 180.0f;
    static constexpr float JointShiftExponent = 6.0f;
    static constexpr float ShiftedShoulderRotationRatio = 0.1f;
    static constexpr float ShiftedElbowRotationRatio = 0.4f;
    static constexpr float ShiftedWristRotationRatio = 0.5f;

    explicit ArmModelSwing(Provider& provider);

protected:
    void CalculateFinalJointRotations(const Engine::Quaternion& controllerOrientation, const Engine::Quaternion& xyRotation,
                                      const Engine::Quaternion& lerpRotation) override;
};

}  // namespace QuorvexVR::Application::Input::Providers
