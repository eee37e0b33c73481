#pragma once
// The underwater swimmer on the player rig. Every physics step, once play has begun, it eases its
// speed towards what its state wants (normal, charging at a dash target, dashing, knocked back, play
// over), drives the rig's body along the gaze, turns the rig by the head's sideways tilt, runs the
// gaze lock-on on the boss's dash targets and tells the level controller its speed and place. A dash
// is asked for on the bus (the hand's tap, the boost volumes); it is refused before play, during a
// knock-back and within `dashCooldown` of the last one.
//
// It also takes the hits: the boss's tail and the rocket fish knock it back and cost points, the
// boss's escape loses the level, and the end-of-play steps on the bus end play or run the outro.
#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/timecontrol/Timeline.h"
#include "engine/ui/PhysicsRaycaster.h"

namespace Engine {
class Collider;
class Collision;
class Rigidbody;
}  // namespace Engine

namespace QuorvexVR::Application::Pools {
class Pool;
}
namespace QuorvexVR::Common {
class FullScreenFader;
}
namespace Common {
class PostProcessVignetteFadeController;
}

namespace Thalvor {
class ThalvorGameManager;
}
namespace Thalvor::Environment {
class LevelController;
}
namespace Thalvor::Boss {
class DashTarget;
}
namespace Thalvor::FX {
class BoostFX;
class ReticleFX;
class SlowDown;
}  // namespace Thalvor::FX
namespace Thalvor::EventsSystem {
class BoostPlayerEvent;
class BossEscapeEvent;
class BossStunEffectEvent;
class BossTargetHitEvent;
class EndDemoSequenceEvent;
class GameBeginEvent;
class PlayerWasHitEvent;
class WorldShiftEvent;
}  // namespace Thalvor::EventsSystem

namespace Thalvor::Player {

class PlayerResetController;

class PlayerControl : public Engine::Component {
public:
    // Slow motion divides some timers by the engine's time scale: never by less than this.
    static constexpr float MinTimeScale = 0.05f;
    static constexpr float DefaultDashDuration = 3.0f;

    Engine::Ref<ThalvorGameManager> thalvorGameManager;
    float normalSpeed = 1.0f;
    float normalDeltaMult = 20.0f;
    float dashingSpeed = 4.0f;
    float dashingDeltaMult = 20.0f;
    float chargingSpeed = 1.5f;
    float chargingDeltaMult = 10.0f;
    float knockbackDeltaMult = 100.0f;
    float targetSpeed = 0.0f;
    float actualSpeed = 0.0f;
    float deltaMult = 0.0f;
    bool striking = false;
    float dashDuration = DefaultDashDuration;
    float dashTimeT = 0.0f;
    bool dashing = false;
    bool charging = false;
    bool dashTargetFound = false;
    Engine::Handle<Engine::GameObject> dashTargetXForm;
    float dashLookAtTimer = 0.0f;
    float dashLockTime = 1.0f;
    bool dashTargetLocked = false;
    float targetLockOnDistance = 200.0f;
    float targetBreakDistance = 250.0f;
    bool obstacleRammed = false;
    bool bossStunned = false;
    bool knockedBack = false;
    float knockBackSpeedTarget = 0.0f;
    float targetHitKnockbackTime = 1.0f, hurtKnockbackTime = 1.0f, obstacleKnockbackTime = 1.0f;
    float knockBackTimeT = 0.0f;
    Engine::Vector3 moveVector{0.0f};
    float headTiltDeadzone = 15.0f;
    float headTiltMultiplier = 0.03f;
    bool lockCameraToCenter = true;
    Engine::Ref<Engine::GameObject> cameraRecenter;
    float HMDSideTiltZ = 0.0f;
    Engine::Handle<Engine::Rigidbody> playerRigid;
    float velocityMultiplier = 50.0f;
    bool bCanDash = false;
    float dashCooldown = 2.0f;
    Engine::Ref<Common::PostProcessVignetteFadeController> hitEffect;
    float hitFXTimeT = 0.0f;
    Engine::Ref<QuorvexVR::Application::Pools::Pool> enemyHitFXPool;
    Engine::Ref<Engine::ParticleSystem> particleFXDash;
    Engine::Ref<Engine::ParticleSystem> particleFXElectricDamage;
    Engine::Ref<FX::BoostFX> boostFX;
    Engine::Ref<Engine::GameObject> tridentObject;
    Engine::MaterialPtr tridentMat;
    Engine::Ref<Environment::LevelController> TK_LevelControl_Ref;
    Engine::Ref<FX::SlowDown> slowDown;
    Engine::Ref<Engine::GameObject> bossCharacter;
    Engine::Ref<FX::ReticleFX> aimReticle;
    Engine::Handle<Engine::GameObject> camTransform;
    Engine::Vector3 camForward{0.0f};
    Engine::Vector3 angleTo{0.0f};
    Engine::Ref<PlayerResetController> resetController;
    bool isResetting = false;
    bool gameBegun = false;
    Engine::Ref<QuorvexVR::Common::FullScreenFader> screenFader;
    Engine::Ref<Engine::Timeline> timeline;
    Engine::Ref<Engine::PhysicsRaycaster> cameraRaycaster;
    Engine::BindableEvent<> gameStartEvent, playerDashing, tailHitPlayer, fishHitPlayer;
    bool hitFxActive = false;
    Engine::Vector3 previousCamForward{0.0f};
    Engine::Vector3 useCamForward{0.0f};

    bool KnockedBack() const { return knockedBack; }
    bool CanDash() const { return bCanDash; }

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void PhysicsTick() override;
    void OnContactEnter(const Engine::Collision& contact) override;
    void OnVolumeEnter(Engine::Collider& other) override;

    void HandleGameBegun(const EventsSystem::GameBeginEvent&);
    void HandleSpeedBoost(const EventsSystem::BoostPlayerEvent& e);
    void AddedPointsWeakpointDash(const EventsSystem::BossTargetHitEvent&);
    void HandleWorldShift(const EventsSystem::WorldShiftEvent& e);
    void HandleHit(const EventsSystem::PlayerWasHitEvent& e);
    void HandleBossStunEffect(const EventsSystem::BossStunEffectEvent& e);
    void HandleBossEscape(const EventsSystem::BossEscapeEvent&);
    void HandleDemoSequenceComplete(const EventsSystem::EndDemoSequenceEvent& e);
    void OnDashTargeted(Boss::DashTarget&);
    void OnDashGo(Boss::DashTarget&) {}
    void OnDashAborted(Boss::DashTarget&);

    void setTargetSpeed(float speed, float dMult);
    void startCharging();
    void StartDashing(float duration, float dashSpeed, float dashDelta);
    void StopDashing();
    void ResetDashTarget();
    void triggerSlowDown();
    void knockBack(float duration, float speed, float dMult);
    void hitFX(float duration);
    bool CheckLookingAtBoss() const;
    bool PlayerCloseToBoss() const;
    // The boss is near enough for a dash target to be found.
    bool BossWithinLockOnDistance() const;
    void PlayerHitRamObstacle();

    Engine::Routine OutroSequence(bool didWin);
    Engine::Routine PlayerResetRoutine();
    Engine::Routine DespawnHitFX(Engine::Handle<Engine::GameObject> effect, float time);

private:
    void updateActualSpeed();
    void updateDashing();
    void knockbackUpdate();
    void updateSpeeds();
    void swimming();
    void hitFXUpdate();
    void updateLevelController();
    void updateLockOn();
    void CheckForSlowMoDashTarget();
    void lockCamera();
    void ClearLockOn();
    void LoseTarget();
    void EndDash();
    float BossDistance() const;
    float DeltaTime() const;
    // The engine's time scale as a divisor.
    static float EngineScale();
    Engine::Routine DashCooldown();
    Engine::Routine StunEffectTimer(float seconds);

    Engine::Subscription bossStun, boost, targetHit, playerHit, bossEscape, worldShift, dashTargeted, dashGo, dashAborted,
        demoSequence, gameBegin;
    Engine::RoutineHandle cooldown;
};

}  // namespace Thalvor::Player
