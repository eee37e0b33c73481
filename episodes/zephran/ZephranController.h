#pragma once
// The player's runner. A path follower carries it along the track; the controller only sets how fast
// (the follower's velocity bias) and, for a pull-back, where. The bias ramps back to its base after
// hits and never passes it outside a boost; pumping both arms hard enough within one measuring
// window boosts it along a curve, followed by a cool-down; holding a touchpad slows the level clock
// for as long as it is held. Boosting and slow motion exclude each other.
#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/math/AnimationCurve.h"

namespace Engine {
class SplineFollower;
class Timeline;
}  // namespace Engine

namespace QuorvexVR::Application::Input {
class InputType;
class PressArgs;
namespace Providers {
class TouchpadInput;
}
}  // namespace QuorvexVR::Application::Input

namespace Common::Time {
class VelmoraClockController;
}

namespace Zephran {

class WallRunning;
class FloorAlignment;
class ZephranManager;
class ZephranHands;

class ZephranController : public Engine::Component {
public:
    Engine::Ref<Engine::SplineFollower> path;
    Engine::Ref<WallRunning> wallRunningComponent;
    Engine::Ref<FloorAlignment> floorAlignmentComponent;
    Engine::Ref<ZephranManager> zephranManager;
    float baseVelocityBias = 0.02f;
    float slowVelocityBias = 0.01f;
    float velocityBiasRamp = 0.002f;
    Engine::AnimationCurve boostCurve;
    float boostActivationForce = 2.0f;
    float boostCooldown = 1.0f;
    float bulletTime = 0.5f;
    float timeLerpDuration = 0.25f;
    Engine::BindableEvent<> boostActivated, cooldownStarted, cooldownFinished, bulletTimeActivated,
        bulletTimeDeactivated, reset, hitObstacle, hitFirstObstacle;
    Engine::Ref<ZephranHands> leftHand, rightHand;
    float defaultLevelTimeScale = 1.0f;

    bool BulletTimeActive() const { return bulletTimeActive; }
    void SetBulletTimeActive(bool value) { bulletTimeActive = value; }
    bool InvertYaw() const;
    void SetInvertYaw(bool value);
    bool InvertRoll() const;
    void SetInvertRoll(bool value);
    Engine::SplineFollower* Path() const { return path.Get(); }
    bool Boosting() const { return boostProcess.IsRunning(); }
    bool CoolingDown() const { return cooldownProcess.IsRunning(); }
    float VelocityBias() const;

    void OnBegin() override;
    void OnTeardown() override;
    void PhysicsTick() override;

    void StartRunning();
    void StopRunning();
    void ObjectHit(float velocityDrop);
    void ResetZephran(float pathPosition);
    void StopBoost();
    void ActivateBoost();
    void ActivateBulletTime();
    void DeactivateBulletTime();
    void OnTriggerPressStarted(QuorvexVR::Application::Input::InputType& sender,
                               QuorvexVR::Application::Input::PressArgs& args);
    void GamePaused(bool paused);

private:
    Engine::Routine BoostVelocity();
    Engine::Routine BoostCooldown();
    bool PathPlaying() const;
    bool Paused() const;
    bool EitherTouchpadPressed() const;
    void EaseLevelClock(float target);
    void SetBias(float value);

    bool bulletTimeActive = false;
    QuorvexVR::Application::Input::Providers::TouchpadInput* rightTrigger = nullptr;
    QuorvexVR::Application::Input::Providers::TouchpadInput* leftTrigger = nullptr;
    Engine::Ref<Common::Time::VelmoraClockController> clockController;
    Engine::Ref<Engine::Timeline> timelineComponent;
    Engine::RoutineHandle boostProcess, cooldownProcess;
    Engine::Subscription rightPress, leftPress, pauseSubscription;
};

}  // namespace Zephran
