/*
 * Moves the player along the camera's view and keeps the charging, dashing, knocked-back and
 * ending states. Bus events, dash-target signals and contacts change flags, timers and target
 * speeds; PhysicsTick then works through them in a fixed order, eases the actual speed, sets the
 * body's velocity and keeps the lock-on up to date. It stands still until the game-begin event has
 * arrived. Cooldown, stun, reset and outro are routines that wait beside the physics step and
 * report back through the same flags.
 */
#include "episodes/thalvor/player/PlayerControl.h"

#include <algorithm>
#include <cmath>

#include "common/PostProcessVignetteFadeController.h"
#include "common/game/VelmoraScore.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Renderer.h"
#include "engine/timecontrol/GlobalClock.h"
#include "episodes/thalvor/ThalvorGameManager.h"
#include "episodes/thalvor/boss/BossAI.h"
#include "episodes/thalvor/boss/DashTarget.h"
#include "episodes/thalvor/boss/TailCollider.h"
#include "episodes/thalvor/environment/LevelController.h"
#include "episodes/thalvor/eventssystem/BoostPlayerEvent.h"
#include "episodes/thalvor/eventssystem/BossEscapeEvent.h"
#include "episodes/thalvor/eventssystem/BossStunEffectEvent.h"
#include "episodes/thalvor/eventssystem/BossTargetHitEvent.h"
#include "episodes/thalvor/eventssystem/EndDemoSequenceEvent.h"
#include "episodes/thalvor/eventssystem/EventsJunction.h"
#include "episodes/thalvor/eventssystem/GameBeginEvent.h"
#include "episodes/thalvor/eventssystem/PlayerWasHitEvent.h"
#include "episodes/thalvor/eventssystem/WorldShiftEvent.h"
#include "episodes/thalvor/fx/BoostFX.h"
#include "episodes/thalvor/fx/ReticleFX.h"
#include "episodes/thalvor/fx/SlowDown.h"
#include "episodes/thalvor/player/PlayerResetController.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"
#include "framework/common/FullScreenFader.h"

namespace Thalvor::Player {

namespace {

using Engine::Vector3;

bool OnLayer(const Engine::GameObject& object, const char* name) {
    return object.Layer() == object.GetWorld().GetLayers().NameToLayer(name);
}

void Switch(Engine::Component* component, bool value) {
    if (component) component->SetEnabled(value);
}

}  // namespace

// The floor lets callers divide by the result. DeltaTime() / EngineScale() gives a step that slow
// motion does not shorten.
float PlayerControl::EngineScale() { return std::max(Engine::Time::TimeScale(), MinTimeScale); }

// With no timeline the step is 0, so timers and easing fed from it stand still.
float PlayerControl::DeltaTime() const { return timeline ? static_cast<float>(timeline->DeltaTime()) : 0.0f; }

void PlayerControl::OnCreate() {
    Engine::World& world = GetWorld();
    // References set in the scene are kept; only empty ones are looked up in the world.
    if (!TK_LevelControl_Ref)
        if (Engine::GameObject* object = world.Find("TK_LevelController"))
            TK_LevelControl_Ref.Reset(object->GetComponent<Environment::LevelController>());
    if (!bossCharacter)
        if (Boss::BossAI* boss = world.FindObjectOfType<Boss::BossAI>()) bossCharacter.Reset(&boss->GetGameObject());
    if (auto* body = GetComponent<Engine::Rigidbody>()) {
        playerRigid.Reset(body);
        // Contacts must not spin the body, because swimming() sets the rig's yaw itself.
        body->SetConstraints(Engine::RigidbodyConstraints::FreezeRotation);
    }
    if (!cameraRecenter) cameraRecenter.Reset(world.Find("CameraRecenter"));
    if (Engine::GameObject* trident = tridentObject.Get())
        if (auto* renderer = trident->GetComponent<Engine::Renderer>(); renderer && renderer->SharedMaterial()) {
            // An own instance, so that changes through tridentMat do not reach other users of the
            // shared material.
            tridentMat = Engine::Material::InstanceOf(*renderer->SharedMaterial());
            renderer->SetSharedMaterial(tridentMat);
        }
}

// Each subscription is held in a member that OnDeactivate() resets. A listener added here needs
// its member in that list too, or it would still be subscribed after deactivation.
void PlayerControl::OnActivate() {
    using EventsSystem::EventsJunction;
    EventsJunction& bus = EventsJunction::instance(GetWorld());
    bossStun = bus.Listen<&PlayerControl::HandleBossStunEffect>(this);
    boost = bus.Listen<&PlayerControl::HandleSpeedBoost>(this);
    targetHit = bus.Listen<&PlayerControl::AddedPointsWeakpointDash>(this);
    playerHit = bus.Listen<&PlayerControl::HandleHit>(this);
    bossEscape = bus.Listen<&PlayerControl::HandleBossEscape>(this);
    worldShift = bus.Listen<&PlayerControl::HandleWorldShift>(this);
    using Targeted = Engine::Delegate<Boss::DashTarget&>;
    dashTargeted = Boss::DashTarget::OnTargeted.In(GetWorld()).Subscribe(Targeted::Bind<&PlayerControl::OnDashTargeted>(this));
    dashGo = Boss::DashTarget::OnHit.In(GetWorld()).Subscribe(Targeted::Bind<&PlayerControl::OnDashGo>(this));
    dashAborted = Boss::DashTarget::OnExit.In(GetWorld()).Subscribe(Targeted::Bind<&PlayerControl::OnDashAborted>(this));
    demoSequence = bus.Listen<&PlayerControl::HandleDemoSequenceComplete>(this);
    gameBegin = bus.Listen<&PlayerControl::HandleGameBegun>(this);
}

void PlayerControl::OnDeactivate() {
    for (Engine::Subscription* s : {&bossStun, &boost, &targetHit, &playerHit, &bossEscape, &worldShift, &dashTargeted, &dashGo,
                                    &dashAborted, &demoSequence, &gameBegin})
        s->Reset();
}

// --- Bus and dash-target handlers ---

void PlayerControl::HandleGameBegun(const EventsSystem::GameBeginEvent&) {
    bCanDash = true;
    // swimming() returns early while camTransform is empty, so without a camera here the player
    // gets no velocity.
    if (Engine::Camera* camera = GetWorld().MainCamera()) camTransform.Reset(&camera->GetGameObject());
    setTargetSpeed(normalSpeed, normalDeltaMult);
    gameBegun = true;
    gameStartEvent.Invoke();
}

void PlayerControl::HandleSpeedBoost(const EventsSystem::BoostPlayerEvent& e) {
    // StartDashing() turns the boost down during a knockback or while the dash cooldown runs.
    StartDashing(e.dashDuration, e.dashSpeed, e.dashDeltaMult);
}

void PlayerControl::AddedPointsWeakpointDash(const EventsSystem::BossTargetHitEvent&) {
    ThalvorGameManager* manager = thalvorGameManager.Get();
    // A weak point hit outside a dash earns nothing here.
    if (dashing && manager) manager->CurrentPointsAddedPerWeakpointDash += manager->PointsAddedPerWeakpointDash;
}

void PlayerControl::HandleWorldShift(const EventsSystem::WorldShiftEvent& e) {
    Engine::Transform& t = GetTransform();
    // Only the position moves; speed, timers and lock-on carry on as they were.
    t.SetPosition(t.Position() + e.shiftAmount);
}

void PlayerControl::OnDashTargeted(Boss::DashTarget&) {
    // updateSpeeds() looks at `charging` before `dashing`, so a charge started during a dash would
    // replace the dash speed.
    if (knockedBack || dashing) return;
    startCharging();
}

void PlayerControl::OnDashAborted(Boss::DashTarget&) {
    // A dash under way outlives the loss of its target; its timer, StopDashing() or a knockback
    // ends it.
    if (dashing) return;
    ClearLockOn();
    if (FX::ReticleFX* reticle = aimReticle.Get()) reticle->noTarget();
    charging = false;
    dashing = false;
    dashTimeT = 0.0f;
    setTargetSpeed(normalSpeed, normalDeltaMult);
}

// --- Operations ---

void PlayerControl::setTargetSpeed(float speed, float dMult) {
    // Sets only the goal. updateActualSpeed() eases actualSpeed towards it, with dMult as the
    // rate.
    targetSpeed = speed;
    deltaMult = dMult;
}

void PlayerControl::startCharging() {
    charging = true;
    setTargetSpeed(chargingSpeed, chargingDeltaMult);
}

void PlayerControl::ClearLockOn() {
    // These belong together: a found flag left set without a target would let updateLockOn() go on
    // filling the timer until it reported a lock.
    dashTargetFound = false;
    dashTargetLocked = false;
    dashTargetXForm.Reset();
    dashLookAtTimer = 0.0f;
}

void PlayerControl::ResetDashTarget() { ClearLockOn(); }

void PlayerControl::LoseTarget() {
    if (FX::ReticleFX* reticle = aimReticle.Get()) reticle->noTarget();
    ClearLockOn();
}

void PlayerControl::triggerSlowDown() {
    // A slow-down already running is left alone rather than started again.
    if (FX::SlowDown* slow = slowDown.Get(); slow && !slow->active) slow->startSlowDown();
}

// Enters the dash state and stores its speed and rate for updateSpeeds() to apply on the physics
// step. `charging` is cleared because it would take precedence there. The raycaster stays off
// until EndDash() or knockbackUpdate() switches it on again.
void PlayerControl::StartDashing(float duration, float dashSpeed, float dashDelta) {
    if (knockedBack || !bCanDash) return;
    charging = false;
    striking = false;
    dashing = true;
    if (FX::BoostFX* streak = boostFX.Get()) streak->HandleBoost(duration);
    dashingSpeed = dashSpeed;
    dashingDeltaMult = dashDelta;
    dashDuration = duration;
    dashTimeT = 0.0f;
    Switch(cameraRaycaster.Get(), false);
    if (Engine::ParticleSystem* streak = particleFXDash.Get(); streak && streak->IsStopped()) streak->Play();
    playerDashing.Invoke();
    if (ThalvorGameManager* manager = thalvorGameManager.Get()) manager->HooksDash();
    bCanDash = false;
    // The cooldown counts from the start of the dash, not its end. HandleGameBegun() can set
    // bCanDash while an older wait is still running; stopping that wait keeps it from ending the
    // new cooldown early.
    StopRoutine(cooldown);
    cooldown = StartRoutine(DashCooldown());
}

Engine::Routine PlayerControl::DashCooldown() {
    co_await Engine::WaitForSeconds{dashCooldown, timeline.Get()};
    bCanDash = true;
}

void PlayerControl::StopDashing() {
    // Only fills the timer. `dashing` stays set until the next updateDashing() finds the timer
    // full and calls EndDash().
    dashTimeT = dashDuration;
    if (FX::BoostFX* streak = boostFX.Get()) streak->Interrupt();
}

void PlayerControl::knockBack(float duration, float speed, float dMult) {
    // A hit during a knockback only lengthens it: with 0.4 s left, another 1 s makes 1.4 s, and
    // the speed of the first hit stays.
    if (knockedBack) {
        knockBackTimeT += duration;
        return;
    }
    knockedBack = true;
    charging = false;
    dashing = false;
    knockBackTimeT += duration;
    Switch(cameraRaycaster.Get(), false);
    if (Engine::ParticleSystem* streak = particleFXDash.Get()) streak->Stop(Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    // While knockedBack is set, updateSpeeds() skips its return to normal speed, so this value is
    // not replaced on the next step.
    setTargetSpeed(speed, dMult);
    ClearLockOn();
}

void PlayerControl::hitFX(float duration) {
    // A hit while the effect is showing neither restarts nor lengthens it.
    if (hitFxActive) return;
    hitFxActive = true;
    Switch(hitEffect.Get(), true);
    hitFXTimeT = duration;
}

float PlayerControl::BossDistance() const {
    const Engine::GameObject* boss = bossCharacter.Get();
    // Gives 0 without a boss, which would pass any "closer than" test. BossWithinLockOnDistance()
    // therefore checks for the boss first.
    return boss ? Engine::Vector::Distance(GetTransform().Position(), boss->GetTransform().Position()) : 0.0f;
}

bool PlayerControl::BossWithinLockOnDistance() const { return bossCharacter && BossDistance() < targetLockOnDistance; }

bool PlayerControl::PlayerCloseToBoss() const {
    const Engine::GameObject* boss = bossCharacter.Get();
    // Compares squares to spare the root; 6000 stands for a distance of about 77.
    return boss && Engine::Vector::SqrMagnitude(GetTransform().Position() - boss->GetTransform().Position()) <= 6000.0f;
}

bool PlayerControl::CheckLookingAtBoss() const {
    const Engine::GameObject* target = dashTargetXForm.Get();
    if (!target) return false;
    // Measures the angle to the dash target, not to the boss object, and takes camForward as
    // swimming() last stored it.
    return Engine::Vector::Angle(camForward, target->GetTransform().Position() - GetTransform().Position()) < 30.0f;
}

void PlayerControl::PlayerHitRamObstacle() { Engine::Log::Info("PlayerHitRamObstacle called on Player"); }

// --- The physics step ---

void PlayerControl::PhysicsTick() {
    if (isResetting || !gameBegun) return;
    // The order matters. The speed is eased towards the goal left by the previous step or by a
    // handler. updateDashing() and knockbackUpdate() then end finished states before
    // updateSpeeds() picks the next goal, and swimming() refreshes camForward before
    // CheckForSlowMoDashTarget() casts a ray along it.
    updateActualSpeed();
    updateDashing();
    knockbackUpdate();
    updateSpeeds();
    swimming();
    hitFXUpdate();
    updateLevelController();
    updateLockOn();
    CheckForSlowMoDashTarget();
    if (dashing && !dashTargetFound)
        if (FX::ReticleFX* reticle = aimReticle.Get()) reticle->noTargetDash();
    if (lockCameraToCenter) lockCamera();
    if (ThalvorGameManager* manager = thalvorGameManager.Get(); manager && camTransform)
        manager->HooksSetPlayerRotation(camTransform->GetTransform().Rotation());
}

void PlayerControl::updateActualSpeed() {
    const Environment::LevelController* level = TK_LevelControl_Ref.Get();
    const float phaseSpeed = level ? level->currentPhaseSpeed : 1.0f;
    // The result is the starting point of the next step, so the speed closes in on its goal bit by
    // bit. The level's phase speed scales the goal, and counts as 1 without a level controller.
    actualSpeed = Engine::Mathf::SmoothStep(actualSpeed, targetSpeed * phaseSpeed, DeltaTime() * deltaMult);
    if (!dashing && timeline) actualSpeed *= timeline->TimeScale();
}

// Undoes what StartDashing() switched on and drops the lock. bCanDash is left to the cooldown, and
// putting dashTimeT back to 0 keeps updateDashing() from calling this again on the next step.
void PlayerControl::EndDash() {
    if (Engine::ParticleSystem* streak = particleFXDash.Get()) streak->Stop(Engine::ParticleSystemStopBehavior::StopEmittingAndClear);
    ClearLockOn();
    if (FX::ReticleFX* reticle = aimReticle.Get()) reticle->noTarget();
    dashing = false;
    dashTimeT = 0.0f;
    Switch(cameraRaycaster.Get(), true);
}

void PlayerControl::updateDashing() {
    if (dashing && timeline)
        dashTimeT = std::clamp(dashTimeT + static_cast<float>(timeline->FixedDeltaTime()) * timeline->TimeScale(), 0.0f,
                               dashDuration);
    // The second case tidies up after knockBack(), which clears `dashing` directly and leaves a
    // part-filled timer behind.
    if ((dashing && dashTimeT >= dashDuration) || (!dashing && dashTimeT > 0.0f)) EndDash();
}

void PlayerControl::knockbackUpdate() {
    // The test comes before the countdown, so the knockback ends on the step after the timer runs
    // out. Comparing with exactly 0 works because the std::max below stops there.
    if (knockedBack && knockBackTimeT == 0.0f) {
        knockBackSpeedTarget = 0.0f;
        knockBackTimeT = 0.0f;
        knockedBack = false;
        setTargetSpeed(normalSpeed, normalDeltaMult);
        Switch(cameraRaycaster.Get(), true);
    }
    knockBackTimeT = std::max(knockBackTimeT - DeltaTime(), 0.0f);
}

void PlayerControl::updateSpeeds() {
    // Charging outranks dashing, and the normal case returns at once. The other cases reach the
    // last line, which turns the goal to 0 once the demo is complete, even over a charge, but lets
    // a dash finish.
    if (charging) {
        setTargetSpeed(chargingSpeed, chargingDeltaMult);
    } else if (dashing) {
        setTargetSpeed(dashingSpeed, dashingDeltaMult);
    } else if (!knockedBack && !ThalvorGameManager::isDemoComplete.In(GetWorld())) {
        setTargetSpeed(normalSpeed, normalDeltaMult);
        return;
    }
    if (ThalvorGameManager::isDemoComplete.In(GetWorld()) && !dashing) setTargetSpeed(0.0f, normalDeltaMult * 0.5f);
}

void PlayerControl::swimming() {
    const Engine::GameObject* camera = camTransform.Get();
    if (!camera) return;
    const Engine::Transform& eye = camera->GetTransform();
    camForward = eye.Forward();
    // Near the boss a fifth of the direction saved by OnContactEnter() is mixed in; farther away,
    // or in a dash, the camera's direction is taken as it is.
    useCamForward = PlayerCloseToBoss() && !dashing ? Engine::Vector::LerpUnclamped(previousCamForward, camForward, 0.8f)
                                                    : camForward;
    if (dashing && dashTargetXForm && CheckLookingAtBoss() && dashTargetLocked)
        angleTo = Engine::Vector::Normalize(dashTargetXForm->GetTransform().Position() - GetTransform().Position());
    moveVector = eye.Forward() * actualSpeed;
    // The velocity is replaced on each step rather than added to, so the player goes where the
    // head points, up and down included, and pushes from contacts do not build up.
    if (Engine::Rigidbody* body = playerRigid.Get()) body->SetVelocity(moveVector * velocityMultiplier);

    // The head's roll turns the rig; looking up or down weakens the turn to nothing.
    const Vector3 euler = eye.LocalEulerAngles();
    const float pitch = euler.x;
    const float roll = euler.z;
    // Gives the negated roll between -180 and 180: a roll of 20 becomes 180 - 200 = -20, and 340
    // becomes 180 - 160 = 20.
    HMDSideTiltZ = 180.0f - Engine::Mathf::Repeat(roll + 180.0f, 360.0f);
    // Is 1 for a level gaze and 0 straight up or down. A pitch of 45 gives 1 - 45 / 90 = 0.5, and
    // so does 315, the same angle the other way.
    const float pitchFactor = 1.0f - (180.0f - std::abs(180.0f - pitch)) / 90.0f;
    // Only the tilt beyond the deadzone counts, so the turn grows from 0 instead of starting with
    // a jump: with a deadzone of 5, a tilt of 20 counts as 15.
    const float turn = pitchFactor * std::max(0.0f, std::abs(HMDSideTiltZ) - headTiltDeadzone) *
                       Engine::Mathf::Sign(HMDSideTiltZ) * headTiltMultiplier;
    if (turn != 0.0f) {
        Engine::Transform& rig = GetTransform();
        const Vector3 own = rig.EulerAngles();
        rig.SetRotation(Engine::Quat::Euler(own.x, own.y + turn, own.z));
    }
}

void PlayerControl::hitFXUpdate() {
    if (hitFXTimeT > 0.0f) {
        // Counts down at a pace slow motion does not stretch. The step that reaches 0 still
        // returns here; the effect goes off on the one after.
        hitFXTimeT = std::max(hitFXTimeT - DeltaTime() / EngineScale(), 0.0f);
        return;
    }
    hitFxActive = false;
    Switch(hitEffect.Get(), false);
}

void PlayerControl::updateLevelController() {
    Environment::LevelController* level = TK_LevelControl_Ref.Get();
    if (!level) return;
    // Runs after the speed, dash and knockback updates, so the level controller gets the values of
    // this step.
    level->thalvorSpeed = actualSpeed;
    level->thalvorPos = GetTransform().Position();
    level->thalvorKnockedBack = knockedBack;
}

void PlayerControl::updateLockOn() {
    if (!charging) return;
    FX::ReticleFX* reticle = aimReticle.Get();
    if (reticle) reticle->inRange();
    if (dashTargetFound) {
        // The gaze time needed for a lock is not stretched by slow motion either. With a
        // dashLockTime of 2 s, half a second on the target shows as 0.25 on the reticle.
        // ClearLockOn() sets the timer back to 0.
        dashLookAtTimer += DeltaTime() / EngineScale();
        if (reticle) reticle->lockingOn(Engine::Mathf::Clamp01(dashLookAtTimer / dashLockTime));
        if (dashLookAtTimer >= dashLockTime) dashTargetLocked = true;
    }
    if (dashTargetLocked && reticle) reticle->locked();
}

void PlayerControl::CheckForSlowMoDashTarget() {
    const Vector3 from = GetTransform().Position();
    // A new target is taken only during a charge, with the boss in lock-on range and a DashTarget
    // on the first thing the gaze hits.
    if (!dashTargetXForm) {
        const auto hit = Engine::Physics::Raycast(from, camForward);
        if (hit && hit->collider) {
            Engine::GameObject& object = hit->collider.Get()->GetGameObject();
            if (object.GetComponent<Boss::DashTarget>() && BossWithinLockOnDistance() && charging) {
                dashTargetXForm.Reset(&object);
                dashTargetFound = true;
                if (FX::ReticleFX* reticle = aimReticle.Get()) reticle->targetFound(object);
            }
        }
    }
    if (const Engine::GameObject* target = dashTargetXForm.Get()) {
        // The lock breaks if a wall is the first thing on the straight line to the target; other
        // things in between do not break it.
        const auto hit = Engine::Physics::Raycast(from, target->GetTransform().Position() - from);
        if (hit && hit->collider && OnLayer(hit->collider.Get()->GetGameObject(), ThalvorGameManager::WallLayerName)) LoseTarget();
    }
    // Fetched again because LoseTarget() may have emptied the handle just above.
    if (const Engine::GameObject* target = dashTargetXForm.Get()) {
        const Engine::Camera* camera = GetWorld().MainCamera();
        if (camera) {
            const Engine::Transform& eye = camera->GetGameObject().GetTransform();
            // The direction is measured from two levels above the camera if the hierarchy has
            // them, otherwise from the camera itself.
            const Engine::Transform* rig = eye.Parent() && eye.Parent()->Parent() ? eye.Parent()->Parent() : &eye;
            const Vector3 toTarget = Engine::Vector::Normalize(target->GetTransform().Position() - rig->Position());
            // A dot product of 0.8 is an angle of about 37 degrees; turning the gaze farther away
            // than that drops the target.
            if (Engine::Vector::Dot(eye.Forward(), toTarget) < 0.8f) LoseTarget();
        }
    }
    // BossDistance() is 0 without a boss, so a missing boss does not break the lock here.
    if (dashTargetXForm && BossDistance() > targetBreakDistance) LoseTarget();
}

void PlayerControl::lockCamera() {
    Engine::GameObject* recenter = cameraRecenter.Get();
    const Engine::GameObject* camera = camTransform.Get();
    // Offsets the head's own movement: a head at (0.1, 1.6, 0) puts the node at (-0.1, -1.6, 0),
    // which holds the camera at the centre if it hangs under this node.
    if (recenter && camera) recenter->GetTransform().SetLocalPosition(-camera->GetTransform().LocalPosition());
}

// --- Contacts and hits ---

void PlayerControl::OnContactEnter(const Engine::Collision& contact) {
    if (ThalvorGameManager::isDemoComplete.In(GetWorld())) return;
    // Only a dash into a dash target whose collider is still on sets off this slow-down.
    if (dashing)
        if (const Engine::Collider* other = contact.GetCollider())
            if (other->GetGameObject().GetComponent<Boss::DashTarget>() && other->Enabled())
                if (FX::SlowDown* slow = slowDown.Get()) slow->startCustomSlowDown(0.35f, 2.5f, false);
    previousCamForward = useCamForward;
}

void PlayerControl::OnVolumeEnter(Engine::Collider& other) {
    if (ThalvorGameManager::isDemoComplete.In(GetWorld())) return;
    Engine::GameObject& object = other.GetGameObject();
    ThalvorGameManager* manager = thalvorGameManager.Get();
    // The knockedBack test makes one knockback count as one hit, however many boss volumes the
    // player enters meanwhile.
    if (OnLayer(object, ThalvorGameManager::BossLayerName) && !knockedBack) {
        if (Engine::ParticleSystem* sparks = particleFXElectricDamage.Get();
            sparks && object.GetComponent<Boss::TailCollider>() && sparks->IsStopped())
            sparks->Play();
        hitFX(0.5f);
        // Has to come before knockBack(), which clears `dashing`; the other way round the boost
        // effect would not be interrupted.
        if (dashing) StopDashing();
        knockBack(hurtKnockbackTime, actualSpeed * 0.1f, knockbackDeltaMult);
        tailHitPlayer.Invoke();
        LoseTarget();
        if (manager) {
            manager->CurrentPointsDeductedPerCollidingWithTail += manager->PointsDeductedPerCollidingWithTail;
            manager->HooksHitByTheCreature();
        }
    }
    // A damage volume shows the hit effect but causes no knockback by itself.
    if (OnLayer(object, ThalvorGameManager::DamageLayerName) && !knockedBack) {
        fishHitPlayer.Invoke();
        hitFX(0.5f);
    }
    obstacleRammed = false;
}

void PlayerControl::HandleHit(const EventsSystem::PlayerWasHitEvent& e) {
    if (e.wasGoo) return;
    hitFX(e.knockedBackDur);
    if (dashing) StopDashing();
    // The event's speed is a share of the current one: at a speed of 20, a value of 0.5 sets a
    // goal of 10.
    knockBack(e.knockedBackDur, actualSpeed * e.knockedBackSpeed, e.speedDelta);
    if (ThalvorGameManager* manager = thalvorGameManager.Get()) manager->HooksHitByRocketFish();
}

void PlayerControl::HandleBossStunEffect(const EventsSystem::BossStunEffectEvent& e) {
    // A stun arriving during another is dropped, not added to the time left.
    if (bossStunned) return;
    StartRoutine(StunEffectTimer(e.timeStun));
}

Engine::Routine PlayerControl::StunEffectTimer(float seconds) {
    bossStunned = true;
    co_await Engine::WaitForSeconds{seconds, timeline.Get()};
    bossStunned = false;
}

void PlayerControl::HandleBossEscape(const EventsSystem::BossEscapeEvent&) {
    ThalvorGameManager* manager = thalvorGameManager.Get();
    // Without a manager the escape changes nothing, not even isDemoComplete.
    if (!manager) return;
    manager->CurrentPointsCreatureEscapes += manager->PointsDeductedForCreatureEscaping;
    // From now on updateSpeeds() aims for a standstill, and new contacts are ignored.
    ThalvorGameManager::isDemoComplete.In(GetWorld()) = true;
    manager->GetScore<Common::Game::VelmoraScore>().Win = false;
    manager->GameQuit();
}

void PlayerControl::HandleDemoSequenceComplete(const EventsSystem::EndDemoSequenceEvent& e) {
    // Step 0 ends play, while 1 and 2 start the winning and the losing outro. Other steps are
    // ignored.
    switch (e.sequenceStep) {
        case 0: ThalvorGameManager::isDemoComplete.In(GetWorld()) = true; break;
        case 1: StartRoutine(OutroSequence(true)); break;
        case 2: StartRoutine(OutroSequence(false)); break;
        default: break;
    }
}

Engine::Routine PlayerControl::OutroSequence(bool didWin) {
    if (ThalvorGameManager* manager = thalvorGameManager.Get()) manager->GetScore<Common::Game::VelmoraScore>().Win = didWin;
    if (didWin) {
        // With a charging speed of 0 the charge state works as a brake, since updateSpeeds() then
        // keeps setting the goal to 0.
        chargingSpeed = 0.0f;
        if (Engine::Rigidbody* body = playerRigid.Get()) body->SetVelocity(Vector3(0.0f));
        startCharging();
        co_await Engine::WaitForSeconds{0.15, timeline.Get()};
    }
    // If `timeline` follows this clock, the 2.5 s wait that comes next lasts about 10 s at quarter
    // speed.
    if (Engine::GlobalClock* level = ThalvorGameManager::LevelClock()) level->SetLocalTimeScale(0.25f);
    co_await Engine::WaitForSeconds{2.5, timeline.Get()};
    if (ThalvorGameManager* manager = thalvorGameManager.Get()) manager->GameQuit();
}

Engine::Routine PlayerControl::PlayerResetRoutine() {
    QuorvexVR::Common::FullScreenFader* fader = screenFader.Get();
    if (!fader) co_return;
    fader->FadeOut({});
    // The jump to the saved position must wait until the screen is dark; 0.15 s is added to the
    // fade for that.
    co_await Engine::WaitForSeconds{fader->fadeDuration + 0.15, timeline.Get()};
    if (const PlayerResetController* reset = resetController.Get()) GetTransform().SetPosition(reset->lastSavedPosition);
    // Looked up again because the fader may have gone during the wait.
    if (QuorvexVR::Common::FullScreenFader* again = screenFader.Get()) {
        again->FadeIn({});
        co_await Engine::WaitForSeconds{again->fadeDuration * 0.5, timeline.Get()};
    }
    // Lets PhysicsTick() run again, about halfway through the fade-in.
    isResetting = false;
}

Engine::Routine PlayerControl::DespawnHitFX(Engine::Handle<Engine::GameObject> effect, float time) {
    co_await Engine::WaitForSeconds{time};
    // The effect is passed as a handle because it may be destroyed during the wait. An inactive
    // one is left alone, so an effect already put back is not despawned twice.
    Engine::GameObject* object = effect.Get();
    QuorvexVR::Application::Pools::Pool* pool = enemyHitFXPool.Get();
    if (!object || !pool || !object->ActiveInHierarchy()) co_return;
    if (auto* member = object->GetComponent<QuorvexVR::Application::Pools::PoolMember>()) pool->DeSpawn(*member);
}

}  // namespace Thalvor::Player
