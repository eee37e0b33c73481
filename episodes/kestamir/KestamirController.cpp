/*
 * Moves the player's body along the view once per physics step and adds the effects of boosts and
 * hits to its speed. The flight routine asks RotationCalculation for a direction and hands it to
 * ForwardMovementCalculation. The boost and damage routines run beside it and meet it only in two
 * speed terms, activateBoostVelocity and damageSlowVelocity. A zero direction means hovering.
 */
#include "episodes/kestamir/KestamirController.h"

#include <limits>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/kestamir/KestamirAudioController.h"
#include "episodes/kestamir/KestamirGameManager.h"
#include "episodes/kestamir/KestamirHand.h"
#include "framework/blocks/ObjectHealth.h"

namespace Kestamir {

void KestamirController::OnCreate() {
    rigidbodyComponent = GetComponent<Engine::Rigidbody>();
    objectHealth = GetComponent<QuorvexVR::Application::Game::ObjectHealth>();
    timeline = GetComponent<Engine::Timeline>();
}

// Gives 0 without a timeline; the body then holds its place and the boost clock stands still.
double KestamirController::StepDelta() const {
    const Engine::Timeline* line = timeline.Get();
    return line ? line->FixedDeltaTime() : 0.0;
}

void KestamirController::StartMovement() {
    if (flightProcess.IsRunning()) return;
    // Must be set before the routine starts, because FlightProcessing returns at once when it is
    // false.
    movementActive = true;
    flightProcess = StartRoutine(FlightProcessing());
}

void KestamirController::StopMovement() {
    // Also ends a running boost: BoostVelocity checks this flag at its next step and leaves its
    // loop.
    movementActive = false;
    StopRoutine(flightProcess);
    flightProcess = {};
}

Engine::Routine KestamirController::FlightProcessing() {
    if (!movementActive) co_return;
    co_await Engine::NextPhysicsStep{};
    for (;;) {
        newForward = RotationCalculation();
        ForwardMovementCalculation(newForward);
        if (KestamirGameManager* manager = kestamirGameManager.Get())
            if (Engine::GameObject* head = cameraTransform.Get()) manager->HooksSetPlayerRotation(Engine::Quat::EulerAngles(head->GetTransform().Rotation()));
        if (!movementActive) co_return;
        co_await Engine::NextPhysicsStep{};
    }
}

Engine::Vector3 KestamirController::RotationCalculation() {
    const KestamirGameManager* manager = kestamirGameManager.Get();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!manager || !camera) return Engine::Vector::Zero();
    const Engine::Quaternion view = camera->GetTransform().Rotation();
    // Exactly 90 degrees still flies. Beyond that the boost is dropped too, on every step the
    // player looks away.
    if (Engine::Quat::Angle(manager->CurrentForwardLevelRotation(), view) > 90.0f) {
        StopBoost();
        return Engine::Vector::Zero();
    }
    return camera->GetTransform().Forward();
}

void KestamirController::ForwardMovementCalculation(const Engine::Vector3& dir) {
    Engine::Rigidbody* body = rigidbodyComponent.Get();
    if (!body) return;
    // With the default settings, two active hits and a full boost give 100 - 6 + 50 = 144 units
    // per second, or 2.88 units in a step of 0.02 seconds.
    float speed = targetVelocity - damageSlowVelocity + activateBoostVelocity;
    // Hits add up without a limit, so the speed needs a floor: 27 at once would leave 100 - 81 =
    // 19, which is raised to 20.
    if (speed < minDamagedSpeed) speed = minDamagedSpeed;
    Engine::Vector3 next = GetTransform().Position() + dir * speed * static_cast<float>(StepDelta());
    // Held at the cap while x and z go on; applied with the move, which takes effect at the next step.
    if (next.y > maxHeight) next.y = maxHeight;
    body->MovePosition(next);
    // Moving to its own position does not take away speed the body already has, so hovering clears
    // it.
    if (dir == Engine::Vector::Zero()) body->SetVelocity(Engine::Vector::Zero());
}

void KestamirController::ActivateBoost() {
    // Comes before the running check so that a second swipe prolongs the boost: with 2 seconds of
    // boost, a swipe at 1.5 makes it last until about 3.5, without replaying the sound and
    // effects.
    secsPassedSinceBoostActivated = 0.0f;
    if (boostProcess.IsRunning()) return;
    if (KestamirAudioController* audio = audioController.Get()) audio->PlayAudioBoost();
    if (Engine::ParticleSystem* fx = fxBoost.Get()) fx->Play();
    if (KestamirHand* hand = leftHand.Get()) hand->BoostForward();
    if (KestamirHand* hand = rightHand.Get()) hand->BoostForward();
    if (KestamirGameManager* manager = kestamirGameManager.Get()) manager->HooksSpeedBoost();
    boostProcess = StartRoutine(BoostVelocity());
}

Engine::Routine KestamirController::BoostVelocity() {
    // SmoothDamp keeps its rate of change here between steps, so it must live outside the loop.
    float easingVelocity = 0.0f;
    const float total = boostTime;
    for (;;) {
        if (secsPassedSinceBoostActivated > total || !movementActive) break;
        // With the defaults the full 50 holds for 2.0 - 0.4 = 1.6 seconds, and the rest of the
        // time eases it towards 0.
        if (secsPassedSinceBoostActivated < total - boostSlowDownTime) {
            activateBoostVelocity = boostMax;
        } else {
            const float step = static_cast<float>(GetWorld().GetTime().fixedDeltaTime);
            activateBoostVelocity = Engine::Mathf::SmoothDamp(activateBoostVelocity, 0.0f, easingVelocity, boostSlowDownTime,
                                                              std::numeric_limits<float>::infinity(), step);
        }
        co_await Engine::NextPhysicsStep{};
        secsPassedSinceBoostActivated += static_cast<float>(StepDelta());
    }
    StopBoost(true);
}

void KestamirController::StopBoost(bool running) {
    // While the player looks away, StopBoost is called every step; without this check each call
    // would restart the hands' return animation.
    if (running) {
        if (Engine::ParticleSystem* fx = fxBoost.Get()) fx->Stop();
        if (KestamirHand* hand = leftHand.Get()) hand->BoostEnd();
        if (KestamirHand* hand = rightHand.Get()) hand->BoostEnd();
        StopRoutine(boostProcess);
        boostProcess = {};
    }
    activateBoostVelocity = 0.0f;
}

void KestamirController::OnHealthDamage() {
    if (refillingHealth) return;
    if (KestamirGameManager* manager = kestamirGameManager.Get()) manager->HooksShotBySkarnids();
    // Hits stack: each adds its own slowdown and starts its own routine to take it back, so two
    // hits a second apart slow by 3, then 6, then 3, then 0.
    damageSlowVelocity += onDamagedSpeedChange;
    if (Engine::ParticleSystem* fx = fxHitImpact.Get()) fx->Play();
    if (KestamirAudioController* audio = audioController.Get()) audio->PlayAudioTakeDamage();
    StartRoutine(DamageLifetime());
    QuorvexVR::Application::Game::ObjectHealth* health = objectHealth.Get();
    // Dividing as floats keeps the fraction: of 25 health the limit is 2.5, so 2 refills and 3
    // does not.
    if (health && static_cast<float>(health->Health()) < static_cast<float>(health->TotalHealth()) / 10.0f) {
        refillingHealth = true;
        health->SetHealth(health->TotalHealth());
        refillingHealth = false;
    }
}

Engine::Routine KestamirController::DamageLifetime() {
    double elapsed = 0.0;
    for (;;) {
        if (const Engine::Timeline* line = timeline.Get()) elapsed += line->DeltaTime();
        if (elapsed > secondsOfDamage) {
            // Takes back what the hit added, so onDamagedSpeedChange must stay the same while a
            // hit is active.
            damageSlowVelocity -= onDamagedSpeedChange;
            damageLifetimeEnumerator.Stop();
            co_return;
        }
        co_await Engine::EndOfFrame{};
    }
}

void KestamirController::OnEnvironmentCollision() {
    if (KestamirGameManager* manager = kestamirGameManager.Get()) manager->HooksEnvironmentCollisions();
}

}  // namespace Kestamir
