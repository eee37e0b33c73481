/*
 * Turns the hand with a controller and moves it between its rest and boost poses. Activation
 * subscribes to the preferred hand's controller, whose updates set the rotation, while
 * BoostForward and BoostEnd run routines that set the position and blend shape. Only one of these
 * routines runs at a time, and both share currentTimePos, the progress towards the boost pose.
 */
#include "episodes/kestamir/KestamirHand.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/kestamir/KestamirGameManager.h"
#include "framework/app/ApplicationManager.h"
#include "framework/input/InputManager.h"
#include "framework/input/Providers/InputTransform.h"

namespace Kestamir {

void KestamirHand::OnActivate() {
    HandController::OnActivate();
    // The manager is found first because the timeline may be taken from its object.
    if (!kestamirGameManager.Get()) kestamirGameManager.Reset(GetWorld().FindObjectOfType<KestamirGameManager>());
    if (!timeline.Get())
        if (KestamirGameManager* manager = kestamirGameManager.Get()) timeline.Reset(manager->GetComponent<Engine::Timeline>());
    if (Initialized()) return;
    Initialize(kestamirGameManager.Get());
    auto* application = ApplicationManager();
    auto* input = application ? application->InputManager() : nullptr;
    if (!input) return;
    preferredHand = input->PreferredHand();
    // Both hands follow the preferred controller; the hand on the other side shows its mirror
    // image.
    handIsMirrored = preferredHand != ActiveHand();
    activeInputTransform = GetActiveTransformFromManager(preferredHand == Hand::Right ? Hand::Right : Hand::Left);
    if (!activeInputTransform) return;
    auto handler = InputTransform::ChangedDelegate::Bind<&KestamirHand::OnControllerTransformUpdate>(this);
    poseSubscription = UsePhysicsTick() ? activeInputTransform->FixedUpdated.Subscribe(handler)
                                        : activeInputTransform->Updated.Subscribe(handler);
}

void KestamirHand::OnTeardown() {
    // The handler is bound to this object, so the subscription must end before the object does.
    poseSubscription.Reset();
    activeInputTransform = nullptr;
    HandController::OnTeardown();
}

void KestamirHand::OnControllerTransformUpdate(TransformValues& values) {
    const Engine::Camera* camera = Engine::Camera::Main();
    const Engine::Quaternion head = camera ? camera->GetTransform().Rotation() : Engine::Quat::Identity();
    // Taken relative to the head, so turning head and controller together leaves the hand still.
    Engine::Quaternion r = Engine::Quat::Inverse(head) * values.Rotation.Current();
    // Mirrors left and right: the turn about x stays, while those about y and z reverse.
    if (handIsMirrored) r = Engine::Quaternion(r.w, r.x, -r.y, -r.z);
    GetTransform().SetLocalRotation(r);
}

double KestamirHand::StepDelta() const {
    const Engine::Timeline* line = timeline.Get();
    // Falls back to the world's fixed step, so the hands still animate without a timeline.
    return line ? line->FixedDeltaTime() : GetWorld().GetTime().fixedDeltaTime;
}

void KestamirHand::BoostForward() {
    StopRoutine(currentRoutine);
    currentRoutine = StartRoutine(AnimateHandsForward());
}

void KestamirHand::BoostEnd() {
    StopRoutine(currentRoutine);
    currentRoutine = StartRoutine(AnimateHandsBack());
}

void KestamirHand::AnimatePosition(float pctForward) {
    // Scales from the local origin, so 0 is the rest position and 1 the end point.
    if (const Engine::GameObject* end = boostEndPoint.Get()) GetTransform().SetLocalPosition(end->GetTransform().LocalPosition() * pctForward);
    if (Engine::SkinnedMeshRenderer* mesh = skinRenderer.Get()) mesh->SetBlendShapeWeight(blendShapeIndex, blendMultiplier * pctForward);
}

Engine::Routine KestamirHand::AnimateHandsForward() {
    // Resumes from the current progress instead of jumping. With a time of 0 the loop is skipped,
    // and so is the division by it.
    currentTime = currentTimePos * moveForwardTime;
    while (currentTime < moveForwardTime) {
        currentTime += static_cast<float>(StepDelta());
        currentTimePos = currentTime / moveForwardTime;
        AnimatePosition(curve.Evaluate(currentTimePos));
        co_await Engine::NextPhysicsStep{};
    }
}

Engine::Routine KestamirHand::AnimateHandsBack() {
    // Converts the shared progress to this direction's time: halfway, with 0.4 seconds to pull
    // back, it starts at 0.2 and counts down.
    currentTime = currentTimePos * pullBackTime;
    while (currentTime > 0.0f) {
        currentTime -= static_cast<float>(StepDelta());
        currentTimePos = currentTime / pullBackTime;
        AnimatePosition(curve.Evaluate(currentTimePos));
        co_await Engine::NextPhysicsStep{};
    }
}

}  // namespace Kestamir
