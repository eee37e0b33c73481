#pragma once
// Turns the three-degree-of-freedom controller's orientation, the user's handedness and the head's
// rotation into a hand pose: a shoulder, elbow, wrist and controller chain hanging from the rig
// origin, bent by a share of the controller's rotation, with the elbow pushed by an extension offset
// as the controller is raised, all turned by a torso that follows the head's heading only while the
// controller moves. Positions are relative to the player rig with the head at the origin.
//
// Built and owned by the provider, which updates it once a frame before any control; replaced when
// the level asks for another MobileMovementType.
#include "engine/input/ControllerState.h"
#include "engine/math/Math.h"
#include "framework/input/Providers/MobileMovementType.h"

namespace QuorvexVR::Application::Input::Providers {

class Provider;

class ArmModel {
public:
    struct Constants {
        static constexpr float DefaultElbowBendRatio = 0.6f;
        static constexpr float ExtensionWeight = 0.4f;
        static constexpr float MinExtensionAngle = 7.0f;
        static constexpr float MaxExtensionAngle = 60.0f;
        static inline const Engine::Vector3 Zero{0.0f, 0.0f, 0.0f};
        static inline const Engine::Quaternion Identity{1.0f, 0.0f, 0.0f, 0.0f};
        static inline const Engine::Vector3 Forward{0.0f, 0.0f, 1.0f};
        static inline const Engine::Vector3 Up{0.0f, 1.0f, 0.0f};
        static inline const Engine::Vector3 DefaultElbowRestPosition{0.195f, -0.5f, 0.005f};
        static inline const Engine::Vector3 DefaultWristRestPosition{0.0f, 0.0f, 0.25f};
        static inline const Engine::Vector3 DefaultControllerRestPosition{0.0f, 0.0f, 0.05f};
        static inline const Engine::Vector3 DefaultArmExtensionOffset{-0.13f, 0.14f, 0.08f};
        static inline const Engine::Vector3 NeckOffset{0.0f, 0.075f, 0.08f};
    };

    // The chain hangs from the rig origin, not from the tracked head position.
    static constexpr bool IsLockedToHead = false;

    ArmModel(Provider& provider, MobileMovementType mobileMovement);
    ArmModel(const ArmModel&) = delete;
    ArmModel& operator=(const ArmModel&) = delete;
    virtual ~ArmModel() = default;

    // One frame of the model; the provider's to call.
    void Update();

    Provider& GetProvider() const { return *provider; }
    MobileMovementType MobileMovement() const { return mobileMovement; }

    Engine::Quaternion HeadRotation() const;
    Engine::Vector3 HeadPosition() const;
    Engine::Vector3 HeadForward() const;

    Engine::ControllerHandedness Handedness() const { return handedness; }
    // Also makes the matching hand the provider's preferred hand (Right for the SDK's error value).
    void SetHandedness(Engine::ControllerHandedness value);

    const Engine::Vector3& LeftHandPosition() const { return leftHandPosition; }
    const Engine::Vector3& RightHandPosition() const { return rightHandPosition; }
    const Engine::Quaternion& LeftHandRotation() const { return leftHandRotation; }
    const Engine::Quaternion& RightHandRotation() const { return rightHandRotation; }
    void SetLeftHandPosition(const Engine::Vector3& value) { leftHandPosition = value; }
    void SetRightHandPosition(const Engine::Vector3& value) { rightHandPosition = value; }
    void SetLeftHandRotation(const Engine::Quaternion& value) { leftHandRotation = value; }
    void SetRightHandRotation(const Engine::Quaternion& value) { rightHandRotation = value; }

    // Everything Update writes. A caller that runs the model on trial inputs (the pointer aim solver)
    // puts it back afterwards, so nothing that reads the hands before the next real update sees a trial.
    struct Snapshot {
        Engine::Quaternion torso, shoulder, elbow, wrist, controller;
        Engine::ControllerHandedness handedness;
        Engine::Vector3 handedMultiplier, torsoDirection, headPosition, elbowPosition, wristPosition, controllerPosition;
        Engine::Vector3 leftHandPosition, rightHandPosition;
        Engine::Quaternion leftHandRotation, rightHandRotation;
    };
    Snapshot Save() const;
    void Restore(const Snapshot& snapshot);

    // The head-locked placement; unused while IsLockedToHead is false.
    Engine::Vector3 ApplyInverseNeckModel(const Engine::Vector3& position) const;

    Engine::Vector3 ElbowRestPosition = Constants::DefaultElbowRestPosition;
    Engine::Vector3 WristRestPosition = Constants::DefaultWristRestPosition;
    Engine::Vector3 ControllerRestPosition = Constants::DefaultControllerRestPosition;
    Engine::Vector3 ArmExtensionOffset = Constants::DefaultArmExtensionOffset;
    float ElbowBendRatio = Constants::DefaultElbowBendRatio;

    Engine::Quaternion TorsoRotation = Constants::Identity;
    Engine::Quaternion ShoulderRotation = Constants::Identity;
    Engine::Quaternion ElbowRotation = Constants::Identity;
    Engine::Quaternion WristRotation = Constants::Identity;
    Engine::Quaternion ControllerRotation = Constants::Identity;

protected:
    virtual void UpdateHeadPosition();
    // (xAngle - 7) / 53 clamped to 0..1: none at 7 degrees of elevation or less, all from 60 up.
    virtual float CalculateExtensionRatio(float xAngle);
    virtual void ApplyExtensionOffset(float extensionRatio);
    virtual Engine::Quaternion CalculateLerpRotation(const Engine::Quaternion& xyRotation, float extensionRatio);
    virtual void CalculateFinalJointRotations(const Engine::Quaternion& controllerOrientation,
                                              const Engine::Quaternion& xyRotation, const Engine::Quaternion& lerpRotation);

    Engine::ControllerHandedness handedness = Engine::ControllerHandedness::Right;
    Engine::Vector3 handedMultiplier{0.0f, 1.0f, 1.0f};
    Engine::Vector3 torsoDirection{0.0f, 0.0f, 0.0f};
    Engine::Vector3 headPosition{0.0f, 0.0f, 0.0f};
    Engine::Vector3 elbowPosition{0.0f, 0.0f, 0.0f};
    Engine::Vector3 wristPosition{0.0f, 0.0f, 0.0f};
    Engine::Vector3 controllerPosition{0.0f, 0.0f, 0.0f};

private:
    Provider* provider;
    MobileMovementType mobileMovement;
    Engine::Vector3 leftHandPosition{0.0f, 0.0f, 0.0f};
    Engine::Vector3 rightHandPosition{0.0f, 0.0f, 0.0f};
    Engine::Quaternion leftHandRotation = Constants::Identity;
    Engine::Quaternion rightHandRotation = Constants::Identity;
};

}  // namespace QuorvexVR::Application::Input::Providers
