/*
 * Drives the runner's speed through the path follower's velocity bias, and slow motion through the
 * level clock. OnBegin collects the inputs and sets up the hands and the wall running;
 * StartRunning and StopRunning then switch the parts on and off together. PhysicsTick restores the
 * bias and watches the hands for a boost, which runs as one routine and is followed by a second
 * for the cool-down. The two routine handles and bulletTimeActive are the shared state that
 * decides what may start. The touchpads and the pause event act on slow motion only.
 */
#include "episodes/zephran/ZephranController.h"

#include "common/time/VelmoraClockController.h"
#include "engine/core/GameObject.h"
#include "engine/spline/SplineFollower.h"
#include "engine/timecontrol/GlobalClock.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/zephran/FloorAlignment.h"
#include "episodes/zephran/WallRunning.h"
#include "episodes/zephran/ZephranHands.h"
#include "episodes/zephran/ZephranManager.h"
#include "framework/app/ApplicationManager.h"
#include "framework/app/TimeManager.h"
#include "framework/input/ControllerInputs/TouchpadA.h"
#include "framework/input/ControllerInputs/TouchpadB.h"
#include "framework/input/InputManager.h"
#include "framework/input/PressArgs.h"

namespace Zephran {

namespace Input = QuorvexVR::Application::Input;

bool ZephranController::InvertYaw() const { return wallRunningComponent && wallRunningComponent->InvertYaw(); }
void ZephranController::SetInvertYaw(bool value) {
    if (WallRunning* wall = wallRunningComponent.Get()) wall->SetInvertYaw(value);
}
bool ZephranController::InvertRoll() const { return wallRunningComponent && wallRunningComponent->InvertRoll(); }
void ZephranController::SetInvertRoll(bool value) {
    if (WallRunning* wall = wallRunningComponent.Get()) wall->SetInvertRoll(value);
}

float ZephranController::VelocityBias() const { return path ? path->VelocityBias() : 0.0f; }

void ZephranController::SetBias(float value) {
    // Without a follower the write is dropped, and VelocityBias reads as zero.
    if (Engine::SplineFollower* follower = path.Get()) follower->SetVelocityBias(value);
}

void ZephranController::OnBegin() {
    timelineComponent = GetComponent<Engine::Timeline>();
    ZephranManager* manager = zephranManager.Get();
    auto* application = manager ? manager->ApplicationManager() : nullptr;
    clockController = Common::Time::VelmoraClockController::Of(application);
    // The inputs are reached through the manager, so without one both triggers stay null and count
    // as not pressed.
    if (auto* input = application ? application->InputManager() : nullptr) {
        rightTrigger = input->GetInput<Input::ControllerInputs::TouchpadA>();
        leftTrigger = input->GetInput<Input::ControllerInputs::TouchpadB>();
    }
    if (ZephranHands* hand = leftHand.Get()) hand->Initialize(manager);
    if (ZephranHands* hand = rightHand.Get()) hand->Initialize(manager);
    if (WallRunning* wall = wallRunningComponent.Get()) wall->Init(manager);
}

// The subscriptions made in StartRunning are bound to this object, so they must be dropped before
// it goes.
void ZephranController::OnTeardown() { StopRunning(); }

bool ZephranController::PathPlaying() const { return path && path->IsPlaying(); }

bool ZephranController::Paused() const { return zephranManager && zephranManager->IsPaused(); }

bool ZephranController::EitherTouchpadPressed() const {
    return (rightTrigger && rightTrigger->InputPressed()) || (leftTrigger && leftTrigger->InputPressed());
}

void ZephranController::StartRunning() {
    if (WallRunning* wall = wallRunningComponent.Get()) wall->StartSimulation();
    if (FloorAlignment* floor = floorAlignmentComponent.Get()) floor->StartAlignment();
    if (Engine::SplineFollower* follower = path.Get()) follower->Play();
    if (ZephranManager* manager = zephranManager.Get())
        pauseSubscription = manager->GamePaused.Subscribe(Engine::Delegate<bool>::Bind<&ZephranController::GamePaused>(this));
    using PressHandler = Engine::Delegate<Input::InputType&, Input::PressArgs&>;
    if (rightTrigger) rightPress = rightTrigger->PressedUpdated.Subscribe(PressHandler::Bind<&ZephranController::OnTriggerPressStarted>(this));
    if (leftTrigger) leftPress = leftTrigger->PressedUpdated.Subscribe(PressHandler::Bind<&ZephranController::OnTriggerPressStarted>(this));
}

void ZephranController::StopRunning() {
    if (WallRunning* wall = wallRunningComponent.Get()) wall->StopSimulation();
    if (FloorAlignment* floor = floorAlignmentComponent.Get()) floor->StopAlignment();
    rightPress.Reset();
    leftPress.Reset();
    pauseSubscription.Reset();
    // Stopping in the middle of slow motion would otherwise leave the level clock slowed, since
    // the touchpad subscriptions that would end it are gone by now.
    DeactivateBulletTime();
    if (Engine::SplineFollower* follower = path.Get()) follower->Pause();
}

void ZephranController::PhysicsTick() {
    const bool boosting = boostProcess.IsRunning();
    if (PathPlaying() && !boosting && VelocityBias() < baseVelocityBias)
        SetBias(VelocityBias() + velocityBiasRamp);
    // Trims the ramp's overshoot and brings the speed down after a boost: with the defaults 0.019
    // ramps to 0.021 and is cut to 0.02 in the same tick. During a boost the curve alone sets the
    // bias.
    if (!boosting && VelocityBias() > baseVelocityBias) SetBias(baseVelocityBias);
    // Both arms add up, so 1.2 from one hand and 0.9 from the other reach the default threshold of
    // 2.0. ActivateBoost may still refuse, as it also checks for slow motion, pause and a path
    // that is not playing.
    const float force = (rightHand ? rightHand->DeltaForce() : 0.0f) + (leftHand ? leftHand->DeltaForce() : 0.0f);
    if (force >= boostActivationForce && !boostProcess.IsRunning() && !cooldownProcess.IsRunning()) ActivateBoost();
}

void ZephranController::ObjectHit(float velocityDrop) {
    hitObstacle.Invoke();
    if (VelocityBias() > slowVelocityBias) SetBias(VelocityBias() - velocityDrop);
    // A boost left running would overwrite the reduced bias on its next step.
    StopBoost();
}

void ZephranController::ResetZephran(float pathPosition) {
    // The pull-back is relative to where the runner is now: at 0.40 of the path, a pathPosition of
    // 0.05 asks for 0.35.
    if (Engine::SplineFollower* follower = path.Get()) follower->SetPosition(follower->Position() - pathPosition);
    StopBoost();
}

void ZephranController::StopBoost() {
    // A cool-down follows only a boost that was really running, so a hit at normal speed costs no
    // waiting time, and a hit during a cool-down does not restart it.
    if (boostProcess.IsRunning() && !cooldownProcess.IsRunning()) cooldownProcess = StartRoutine(BoostCooldown());
}

void ZephranController::ActivateBoost() {
    if (boostProcess.IsRunning() || cooldownProcess.IsRunning() || bulletTimeActive || !PathPlaying() || Paused()) return;
    boostProcess = StartRoutine(BoostVelocity());
}

Engine::Routine ZephranController::BoostVelocity() {
    boostActivated.Invoke();
    float elapsed = 0.0f;
    const float length = boostCurve.LastKeyTime();
    while (elapsed <= length) {
        co_await Engine::NextPhysicsStep{};
        // The curve is read before the time advances, so the first step takes its value at zero.
        // Its last key sets how long the boost lasts.
        SetBias(boostCurve.Evaluate(elapsed));
        const Engine::Timeline* clock = timelineComponent.Get();
        elapsed += clock ? static_cast<float>(clock->FixedDeltaTime()) : 0.0f;
    }
    StopBoost();
}

Engine::Routine ZephranController::BoostCooldown() {
    // The boost ends here, whether its curve ran out or a hit, a pull-back or slow motion cut it
    // short. Clearing the handle lets PhysicsTick take the bias back.
    StopRoutine(boostProcess);
    boostProcess = {};
    cooldownStarted.Invoke();
    // The wait is measured on the runner's own timeline, not in engine time.
    co_await Engine::WaitForSeconds{boostCooldown, timelineComponent.Get()};
    cooldownFinished.Invoke();
    cooldownProcess = {};
}

void ZephranController::OnTriggerPressStarted(Input::InputType&, Input::PressArgs&) {
    if (Paused() || !PathPlaying()) return;
    // The state of both pads is read afresh instead of the event's arguments, so letting go of one
    // pad while the other is held keeps slow motion on.
    if (EitherTouchpadPressed()) ActivateBulletTime();
    else DeactivateBulletTime();
}

void ZephranController::EaseLevelClock(float target) {
    Common::Time::VelmoraClockController* clocks = clockController.Get();
    if (Engine::GlobalClock* level = clocks ? clocks->LevelClock() : nullptr)
        level->Ease(target, timeLerpDuration, Engine::EaseMode::Steady);
}

void ZephranController::ActivateBulletTime() {
    if (bulletTimeActive || !PathPlaying() || Paused()) return;
    // Slow motion takes precedence over a boost: it ends one that is running, and while it is
    // active ActivateBoost refuses another.
    StopBoost();
    bulletTimeActive = true;
    bulletTimeActivated.Invoke();
    EaseLevelClock(bulletTime);
}

void ZephranController::DeactivateBulletTime() {
    if (!bulletTimeActive) return;
    // Raised before the flag is cleared, so listeners still read BulletTimeActive as true here, as
    // they do on activation.
    bulletTimeDeactivated.Invoke();
    bulletTimeActive = false;
    EaseLevelClock(defaultLevelTimeScale);
}

void ZephranController::GamePaused(bool paused) {
    // Presses and releases are ignored while paused, so a pad let go during the pause is noticed
    // only here, on resuming.
    if (!paused && bulletTimeActive && !EitherTouchpadPressed()) DeactivateBulletTime();
}

}  // namespace Zephran
