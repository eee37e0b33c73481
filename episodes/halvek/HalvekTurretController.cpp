/*
 * Runs two things side by side: a Cycle routine that decides when to fire, and a per-frame Tick
 * that moves the parts. They meet in a few flags. Tick's sight check sets targetVisible, which
 * Cycle reads before a shot, while Cycle and Shoot set canRotate, changeTurretAngle and the goal
 * angle that Tick obeys. OnBegin finds the timeline and the target before ActivateTurret starts
 * the cycle. Once dead is set, Tick moves nothing and Shoot returns at once.
 */
#include "episodes/halvek/HalvekTurretController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/halvek/HalvekGameplayManager.h"
#include "framework/blocks/Pool.h"

namespace Halvek {

namespace {

Engine::GameObject* MainCameraObject() {
    Engine::Camera* camera = Engine::Camera::Main();
    return camera ? &camera->GetGameObject() : nullptr;
}

}  // namespace

void HalvekTurretController::OnBegin() {
    turretSpeed = 0.008f;
    targetObject.Reset(MainCameraObject());
    if (!halvekGameplaymanagerRef) halvekGameplaymanagerRef.Reset(HalvekGameplayManager::Instance());
    if (!timeline)
        if (HalvekGameplayManager* gameplay = halvekGameplaymanagerRef.Get()) timeline.Reset(gameplay->GetTimeline());
    if (Engine::Animator* body = animator.Get()) {
        // Both lower orientations set "top"; BelowCut sets "topCut" as well.
        if (orientation != Orientation::Above) body->SetBool("top", true);
        if (orientation == Orientation::BelowCut) body->SetBool("topCut", true);
    }
    // Sweep reads this value back from the animator and carries on from it.
    if (Engine::Animator* spinner = spinnerAnimator.Get()) spinner->SetFloat("rotAngle", startingPosition);
}

// False does nothing: it does not stop a running cycle. The lookup by Instance() covers a
// reference that OnBegin left empty.
void HalvekTurretController::ActivateTurret(bool state) {
    if (!state) return;
    const HalvekGameplayManager* gameplay = halvekGameplaymanagerRef.Get();
    if (!gameplay) gameplay = HalvekGameplayManager::Instance();
    if (gameplay && gameplay->GameIsOver) return;
    // A second start would run two cycles side by side and double the turret's fire.
    if (cycleProcess.IsRunning()) return;
    cycleProcess = StartRoutine(Cycle());
}

void HalvekTurretController::UnfoldTurret() {
    if (Engine::Animator* body = animator.Get()) body->SetTrigger("unfold");
}

// Cycle adds the modifiers when a wait begins, so a change leaves the current wait as it is. With
// a fireInterval of 8, mode 1 waits 10.15 s and mode 2 waits 2.85 s. Other mode numbers keep the
// present modifiers, which start at zero.
void HalvekTurretController::ModeChange(int thisMode) {
    if (thisMode == 1) {
        intMod = intMod1;
        speedMod = speedMod1;
        pauseMod = pauseMod1;
    } else if (thisMode == 2) {
        intMod = intMod2;
        speedMod = speedMod2;
        pauseMod = pauseMod2;
    }
}

void HalvekTurretController::Destroy() {
    dead = true;
    if (Engine::Animator* body = animator.Get()) {
        // Either of the two wreck animations, at random.
        body->SetBool("randomA", Engine::Random::Range(0, 2) == 0);
        body->SetTrigger("destroy");
    }
}

bool HalvekTurretController::CallNamed(std::string_view name) {
    if (name == "UnfoldTurret") UnfoldTurret();
    else if (name == "Destroy") Destroy();
    else if (name == "Shoot") Shoot();
    else return Component::CallNamed(name);
    return true;
}

bool HalvekTurretController::CallNamedInt(std::string_view name, int argument) {
    if (name == "ActivateTurret") ActivateTurret(argument != 0);
    else if (name == "ModeChange") ModeChange(argument);
    else return Component::CallNamedInt(name, argument);
    return true;
}

// Picks the barrel and starts the body's swing but spawns nothing; Cycle spawns the projectile
// after its delay. firedLeft starts false, so the left barrel goes first.
void HalvekTurretController::Shoot() {
    if (dead) return;
    // Holds the spinner still until Cycle releases it after the pause.
    canRotate = false;
    if (Engine::Animator* body = animator.Get()) body->SetBool("left", !firedLeft);
    currentEmitter = firedLeft ? emitterR : emitterL;
    firedLeft = !firedLeft;
    fireEvent.Invoke();
    currentTurretGoalAngle = turretGoalAngle;
    changeTurretAngle = true;
}

Engine::Routine HalvekTurretController::Cycle() {
    co_await Engine::WaitForSeconds{initDelay, timeline.Get()};
    canRotate = true;
    for (;;) {
        changeTurretAngle = false;
        co_await Engine::WaitForSeconds{intMod + fireInterval, timeline.Get()};
        if (targetVisible) {
            if (dead) co_return;
            Shoot();
            co_await Engine::WaitForSeconds{ShotDelaySeconds, timeline.Get()};
            // Destroy may have been called during the wait.
            if (dead) co_return;
            if (Engine::Animator* body = animator.Get()) body->SetTrigger("shoot");
            HalvekGameplayManager* gameplay = halvekGameplaymanagerRef.Get();
            auto* pool = gameplay ? gameplay->TurretProjectilePool.Get() : nullptr;
            Engine::GameObject* muzzle = currentEmitter.Get();
            Engine::GameObject* shot =
                pool && muzzle ? pool->Spawn(muzzle->GetTransform().Position(), Engine::Quat::Identity()) : nullptr;
            if (shot)
                if (Engine::GameObject* target = MainCameraObject()) shot->GetTransform().LookAt(target->GetTransform().Position());
            // Runs as its own routine, so the swing back is timed alongside the pause rather than
            // added to it. With fireInterval 3, pauseTime 2 and mode 1, a firing round takes 5.15
            // + 0.75 + 4.3 = 10.2 s.
            StartRoutine(SwingBack());
        }
        co_await Engine::WaitForSeconds{pauseMod + pauseTime, timeline.Get()};
        changeTurretAngle = true;
        canRotate = true;
    }
}

Engine::Routine HalvekTurretController::SwingBack() {
    co_await Engine::WaitForSeconds{SwingBackSeconds, timeline.Get()};
    // Only the goal changes here; SwingBody takes the angle there step by step.
    currentTurretGoalAngle = 0.0f;
}

void HalvekTurretController::Tick() {
    if (dead) return;
    Sight();
    if (changeTurretAngle) SwingBody();
    if (canRotate) Sweep();
}

// Without a ray emitter the target counts as seen. A missing target or camera, or a ray that hits
// nothing, leaves the last answer standing.
void HalvekTurretController::Sight() {
    Engine::GameObject* eye = rayEmitter.Get();
    if (!eye) {
        targetVisible = true;
        return;
    }
    Engine::GameObject* target = targetObject.Get();
    Engine::GameObject* camera = MainCameraObject();
    if (!target || !camera) return;
    Engine::Transform& transform = eye->GetTransform();
    transform.LookAt(target->GetTransform().Position());
    const Engine::Vector3 direction = camera->GetTransform().Position() - transform.Position();
    if (auto hit = Engine::Physics::Raycast(transform.Position(), direction))
        if (const Engine::Collider* seen = hit->collider.Get()) targetVisible = seen->GetGameObject().Name() == DodgeColliderName;
}

void HalvekTurretController::SwingBody() {
    Engine::Animator* body = animator.Get();
    if (!body) return;
    const float goal = currentTurretGoalAngle;
    float angle = body->GetFloat("rotAngle");
    if (goal > 0.0f && angle < goal) angle += turretSpeed;
    if (goal < 0.0f && angle > goal) angle -= turretSpeed;
    if (goal == 0.0f && angle > 0.0f) angle -= turretSpeed;
    body->SetFloat("rotAngle", angle);
    angle = body->GetFloat("rotAngle");
    // Takes back an overshoot past zero: 0.004 - 0.008 gives -0.004, and adding the step returns
    // to 0.004, so the body rests within one step of zero. Negative angles climb back by the same
    // line.
    if (goal == 0.0f && angle < 0.0f) body->SetFloat("rotAngle", angle + turretSpeed);
}

void HalvekTurretController::Sweep() {
    Engine::Animator* spinner = spinnerAnimator.Get();
    if (!spinner) return;
    float sweep = spinner->GetFloat("rotAngle");
    // rotateBack remembers the direction between the two bounds. At the default speed with no
    // modifier, going from 0.1 to 0.9 takes about 320 frames.
    if (sweep >= SweepHigh) rotateBack = true;
    if (sweep < SweepLow && rotateBack) rotateBack = false;
    sweep += rotateBack ? -(rotateSpeed + speedMod) : rotateSpeed + speedMod;
    spinner->SetFloat("rotAngle", sweep);
}

}  // namespace Halvek
