#pragma once
// One of the player's two hands. Both follow the one controller's orientation relative to the head;
// the hand that is not the player's preferred one mirrors it left to right. On a boost both reach
// forward to their end point while a blend shape of the hand mesh follows the same pose fraction, and
// go back when the boost ends, each move continuing from wherever the pose is.
#include "common/input/HandController.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/math/AnimationCurve.h"

namespace Engine {
class SkinnedMeshRenderer;
class Timeline;
class GameObject;
}  // namespace Engine

namespace Kestamir {

class KestamirGameManager;

class KestamirHand : public Common::Input::HandController {
public:
    using TransformValues = QuorvexVR::Application::Input::Providers::TransformValues;
    using InputTransform = QuorvexVR::Application::Input::Providers::InputTransform;

    // Scene settings.
    int blendShapeIndex = 1;
    float blendMultiplier = 100.0f;
    Engine::Ref<Engine::GameObject> boostEndPoint;
    Engine::Ref<Engine::SkinnedMeshRenderer> skinRenderer;
    float moveForwardTime = 0.2f;
    float pullBackTime = 0.7f;
    Engine::Ref<Engine::Timeline> timeline;
    Engine::Ref<KestamirGameManager> kestamirGameManager;
    // Ease in and out from (0, 0) to (1, 1).
    Engine::AnimationCurve curve{{{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}};

    void OnActivate() override;
    void OnTeardown() override;
    void OnControllerTransformUpdate(TransformValues& values) override;
    void BoostForward();
    void BoostEnd();
    void AnimatePosition(float pctForward);

    float CurrentTimePos() const { return currentTimePos; }
    bool HandIsMirrored() const { return handIsMirrored; }
    InputTransform* FollowedPose() const { return poseSubscription.IsActive() ? activeInputTransform : nullptr; }

private:
    Engine::Routine AnimateHandsForward();
    Engine::Routine AnimateHandsBack();
    double StepDelta() const;

    float currentTimePos = 0.0f;
    float currentTime = 0.0f;
    Engine::RoutineHandle currentRoutine;
    Hand preferredHand = Hand::Right;
    bool handIsMirrored = false;
    InputTransform* activeInputTransform = nullptr;
    Engine::Subscription poseSubscription;
};

}  // namespace Kestamir
