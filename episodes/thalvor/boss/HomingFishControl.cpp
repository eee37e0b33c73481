/*
 * Flies a fish through the phases Idle, Aiming, Launched and Hovering, with Tick choosing the step
 * for the current phase. Gather covers the first two, Launch accelerates the fish towards the
 * camera, and Hover decides whether it hits or misses and ends in Kill, which hands it back to its
 * spawner. The spawner also supplies the timeline, level controller and player, so it must be set
 * before init. World shifts and pauses arrive as events while the fish is active.
 */
#include "episodes/thalvor/boss/HomingFishControl.h"

#include "common/scripts/audio/SoundCueEvent.h"
#include "engine/animation/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "episodes/thalvor/ThalvorGameManager.h"
#include "episodes/thalvor/boss/HomingFishSpawner.h"
#include "episodes/thalvor/environment/LevelController.h"
#include "episodes/thalvor/eventssystem/EventsJunction.h"
#include "episodes/thalvor/eventssystem/GamePausedEvent.h"
#include "episodes/thalvor/eventssystem/WorldShiftEvent.h"
#include "episodes/thalvor/player/PlayerControl.h"

namespace Thalvor::Boss {

using Engine::Mathf::SmoothStep;
using Engine::Quaternion;
using Engine::Vector3;

void HomingFishControl::init() {
    homingTimer = HoverSeconds;
    hitEvent = EventsSystem::PlayerWasHitEvent(knockBackDur, false, knockbackSpeed, knockbackSpeedChange);
    escaped = false;
    killed = false;
    // The idle countdown is made to span both stages: 2 seconds of idling and 1 of aiming give 3,
    // and aiming starts once less than 1 is left. The sum builds on whatever idleTimer holds, so
    // both timers must be set before each init.
    idleTimer = idleTimer + aimingTimer;
    idleTimerRef = idleTimer;
    aimingTimerRef = aimingTimer;
    if (Common::Scripts::Audio::SoundCueEvent* cue = audioEvent.Get()) cue->Play(SwimSound);
    // A random starting point keeps several fish from swimming in step.
    if (Engine::Animator* animator = anim.Get()) animator->Play(SwimState, Engine::Random::Range(0.0f, 1.0f));
    phase = Idle;
    if (const HomingFishSpawner* from = spawner.Get()) GetTransform().SetPosition(from->GetTransform().Position());
}

void HomingFishControl::Tick() {
    if (bPaused || !bossMovement) return;
    const HomingFishSpawner* from = spawner.Get();
    const Engine::Camera* camera = GetWorld().MainCamera();
    if (!from || !camera) return;
    const Engine::Timeline* clock = from->timeline.Get();
    const float deltaTime = clock ? static_cast<float>(clock->DeltaTime()) : 0.0f;
    const Environment::LevelController* level = from->levelController.Get();
    const float phaseSpeed = level ? level->currentPhaseSpeed : 1.0f;
    const Engine::Transform& eye = camera->GetGameObject().GetTransform();
    const Vector3 cameraAt = eye.Position();
    // The fish aims ahead of the eyes, along the gaze, by as many units as the phase speed.
    const Vector3 aim = cameraAt + eye.Forward() * phaseSpeed;

    if (phase == Idle || phase == Aiming) {
        Gather(deltaTime, aim);
    } else if (phase == Launched) {
        Launch(phaseSpeed, aim, cameraAt);
    } else if (phase == Hovering) {
        Hover(deltaTime, phaseSpeed, aim, cameraAt);
    }
}

// A stage that ends at once (no idle or aim time) counts as run out rather than dividing by zero.
static float Elapsed(float left, float from) { return from > 0.0f ? 1.0f - left / from : 1.0f; }

// Both timers run on while aiming, so the fish is still gliding to its idle point as it turns.
// Each blend starts from the current pose with a growing factor: with 1.5 of 3 seconds left it
// covers half of the remaining way.
void HomingFishControl::Gather(float deltaTime, const Vector3& aim) {
    Engine::Transform& self = GetTransform();
    idleTimer -= deltaTime;
    if (const Engine::GameObject* point = idleLocation.Get())
        self.SetPosition(Engine::Vector::Lerp(self.Position(), point->GetTransform().Position(),
                                              SmoothStep(0.0f, 1.0f, Elapsed(idleTimer, idleTimerRef))));
    if (phase == Idle) {
        if (const HomingFishSpawner* from = spawner.Get()) self.SetRotation(from->GetTransform().Rotation());
        // The aiming block below runs in the same Tick, so no frame is lost between the phases.
        if (aimingTimer > idleTimer) phase = Aiming;
    }
    if (phase != Aiming) return;
    aimingTimer -= deltaTime;
    const Quaternion look = Engine::Quat::LookRotation(aim - self.Position());
    self.SetRotation(Engine::Quat::Lerp(self.Rotation(), look, SmoothStep(0.0f, 1.0f, Elapsed(aimingTimer, aimingTimerRef))));
    if (aimingTimer < 0.0f) {
        phase = Launched;
        moveVector = self.Forward() * speed;
    }
}

// The steps here are per frame, not per second. At phase speed 2, a speedMultiplier of 3 and a
// speedDeltaMultiplier of 0.1, the speed nears 6 by 0.2 a frame.
void HomingFishControl::Launch(float phaseSpeed, const Vector3& aim, const Vector3& camera) {
    speed = Engine::Mathf::MoveTowards(speed, phaseSpeed * speedMultiplier, phaseSpeed * speedDeltaMultiplier);
    Engine::Transform& self = GetTransform();
    if (Engine::Vector::Distance(self.Position(), camera) <= allowanceDist) {
        phase = Hovering;
        // Zero time is passed so the hit and miss checks run in this very frame without using up
        // any of the hover time.
        Hover(0.0f, phaseSpeed, aim, camera);
        return;
    }
    // Taken before the turn, so the fish moves along its old heading and the new one counts from
    // the next frame.
    moveVector = self.Forward() * speed;
    TurnTowards(aim, phaseSpeed);
    self.SetPosition(self.Position() + moveVector);
}

// The order of the checks matters: a fish within minDistance counts as a hit even if it is already
// past the camera on z or its time has run out.
void HomingFishControl::Hover(float deltaTime, float phaseSpeed, const Vector3& aim, const Vector3& camera) {
    homingTimer -= deltaTime;
    const Vector3 at = GetTransform().Position();
    if (Engine::Vector::Distance(at, camera) <= minDistance) {
        Kill(true);
    } else if (at.z < camera.z) {
        Kill(false);
    } else {
        TurnTowards(aim, phaseSpeed);
        if (homingTimer < 0.0f) Kill(false);
    }
}

// The turn is limited to 5 degrees a frame per unit of phase speed, so 10 degrees at phase speed
// 2.
void HomingFishControl::TurnTowards(const Vector3& aim, float phaseSpeed) {
    Engine::Transform& self = GetTransform();
    self.SetRotation(Engine::Quat::RotateTowards(self.Rotation(), Engine::Quat::LookRotation(aim - self.Position()),
                                                 phaseSpeed * 5.0f));
}

void HomingFishControl::Kill(bool damagePlayer) {
    // Back in its pool already, or killed twice in one frame (the trident and the flight).
    if (killed || !GetGameObject().ActiveInHierarchy()) return;
    // Set before the event goes out, so a listener that calls Kill again is turned away by the
    // check above.
    killed = true;
    if (damagePlayer) EventsSystem::EventsJunction::instance(GetWorld()).Raise(hitEvent);
    HomingFishSpawner* from = spawner.Get();
    if (!from) return;
    if (const Player::PlayerControl* player = from->playerController.Get())
        if (ThalvorGameManager* manager = player->thalvorGameManager.Get()) manager->RocketFishDeath(damagePlayer);
    // Comes last, after the hit and the death have been reported, because it gives the fish back
    // to the spawner.
    from->FishKilled(*this);
}

// Listening lasts only while the fish is active, so one waiting in the pool is not moved by world
// shifts.
void HomingFishControl::OnActivate() {
    auto& bus = EventsSystem::EventsJunction::instance(GetWorld());
    worldShift = bus.Listen<&HomingFishControl::HandleWorldShift>(this);
    gamePaused = bus.Listen<&HomingFishControl::HandleGamePaused>(this);
}

void HomingFishControl::OnDeactivate() {
    worldShift.Reset();
    gamePaused.Reset();
}

void HomingFishControl::HandleWorldShift(const EventsSystem::WorldShiftEvent& ev) {
    GetTransform().SetPosition(GetTransform().Position() + ev.shiftAmount);
}

void HomingFishControl::HandleGamePaused(const EventsSystem::GamePausedEvent& ev) {
    // After a pause the rotation stays frozen: physics must not turn the fish, since this class
    // sets its heading itself.
    if (Engine::Rigidbody* body = rigid.Get())
        body->SetConstraints(ev.isPaused ? Engine::RigidbodyConstraints::FreezeAll : Engine::RigidbodyConstraints::FreezeRotation);
    bPaused = ev.isPaused;
}

}  // namespace Thalvor::Boss
