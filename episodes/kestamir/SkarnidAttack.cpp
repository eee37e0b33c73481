/*
 * Aims and fires an enemy's gun at a player inside its trigger volume. Entering sets the target
 * and starts a routine that runs once per physics step, cycling through pause, turn and burst.
 * Leaving only clears the target and stops the gun; the routine sees the missing target on its
 * next step and ends itself. The target handle is thus the link between the volume events and the
 * loop.
 */
#include "episodes/kestamir/SkarnidAttack.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/LineRenderer.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/kestamir/KestamirGameManager.h"
#include "episodes/kestamir/SkarnidAnimController.h"
#include "episodes/kestamir/SkarnidAudioController.h"
#include "episodes/kestamir/SkarnidHealth.h"
#include "framework/blocks/RayBasedProjectile.h"

namespace Kestamir {

void SkarnidAttack::OnCreate() {
    if (!kestamirGameManager.Get()) kestamirGameManager.Reset(GetWorld().FindObjectOfType<KestamirGameManager>());
    // The enemy's root is the object that carries its health: a pooled copy hangs below its pool.
    animController = GetComponentInParent<SkarnidAnimController>(true);
    health = GetComponentInParent<SkarnidHealth>(true);
    if (KestamirGameManager* manager = kestamirGameManager.Get()) timeline = manager->GetComponent<Engine::Timeline>();
    lineRenderer = GetComponent<Engine::LineRenderer>();
}

void SkarnidAttack::StartFire() {
    if (auto* gun = rayBasedProjectile.Get()) gun->ContinuousFiring();
}

void SkarnidAttack::StopFire() {
    if (auto* gun = rayBasedProjectile.Get()) gun->StopContinuousFiring();
}

void SkarnidAttack::OnVolumeEnter(Engine::Collider& col) {
    if (col.GetGameObject().Layer() != KestamirGameManager::PlayerLayerIndex.In(GetWorld())) return;
    target.Reset(&col.GetGameObject());
    GetTransform().LookAt(col.GetTransform());
    if (rayBasedProjectile.Get()) {
        if (SkarnidAudioController* sounds = audio.Get()) sounds->PlayAudioGunFire();
        StartFire();
    }
    // The old routine is stopped first, because a second entry would otherwise leave two loops
    // turning the same gun and switching its fire.
    StopRoutine(trackTarget);
    trackTarget = StartRoutine(TrackTarget());
}

void SkarnidAttack::OnVolumeExit(Engine::Collider& col) {
    if (col.GetGameObject().Layer() != KestamirGameManager::PlayerLayerIndex.In(GetWorld())) return;
    StopFire();
    target.Reset();
    if (SkarnidAnimController* anim = animController.Get()) anim->SetFireSelect(0);
}

// Two flags give the phase: turning is the pause between bursts, neither flag is the turn before a
// shot, and firing is the burst. fireTimer restarts at each change. nextPause begins at 0, so the
// first pause is over on the first step.
Engine::Routine SkarnidAttack::TrackTarget() {
    float fireTimer = 0.0f;
    float nextPause = 0.0f;
    bool turning = true;
    firing = false;
    for (;;) {
        const Engine::GameObject* aimed = target.Get();
        const SkarnidHealth* life = health.Get();
        // A dead enemy stops shooting even while the player is still inside. The gun is stopped
        // here too, since the loop may end in the middle of a burst.
        if (!aimed || (life && life->Health() <= 0)) {
            StopFire();
            firing = false;
            co_return;
        }
        const Engine::Vector3 aim = aimed->GetTransform().Position() + Engine::Vector3(adjustTargetCenter, adjustTargetHeight, 0.0f);
        Engine::Transform& gun = GetTransform();
        // The gun is put at the muzzle before aiming, so the direction is taken from where the
        // shot leaves.
        if (const Engine::GameObject* muzzle = emitterPoint.Get()) gun.SetPosition(muzzle->GetTransform().Position());
        gun.SetRotation(Engine::Quat::Identity());
        gun.LookAt(aim);
        const Engine::Timeline* line = timeline.Get();
        // Without a timeline the timer gains nothing: aiming goes on, but a phase that needs time
        // does not end.
        fireTimer += line ? static_cast<float>(line->FixedDeltaTime()) : 0.0f;
        SkarnidAnimController* anim = animController.Get();
        bool pause = true;
        if (firing) {
            pause = false;
            if (fireTimer > fireTime) {
                firing = false;
                turning = true;
                StopFire();
                if (Engine::LineRenderer* beam = lineRenderer.Get()) beam->SetEnabled(false);
                if (anim) {
                    anim->SetIsLookingLeftRight(0);
                    anim->SetFireSelect(0);
                }
                // The pause is 80 to 100 percent of approxFireRate: a value of 2 gives 1.6 to 2.0.
                // The random part keeps enemies from firing in step.
                nextPause = approxFireRate * 0.8f + Engine::Random::Range(0.0f, 0.2f) * approxFireRate;
                fireTimer = 0.0f;
                // Lets the block below run in this same step, so the look direction can be updated
                // as soon as the burst ends.
                pause = true;
            }
        }
        if (pause) {
            if (turning && fireTime > 0.55f * nextPause) {
                const Engine::Camera* camera = Engine::Camera::Main();
                const Engine::Vector3 right = camera ? camera->GetTransform().Right() : Engine::Vector::Right();
                // Positive when the gun is on the camera's right as seen from the player; the
                // enemy then looks left, otherwise right.
                const float side =
                    Engine::Vector::Dot(right, Engine::Vector::Normalize(gun.Position() - aimed->GetTransform().Position()));
                const int look = side > 0.0f ? static_cast<int>(lookDir::look_left) : static_cast<int>(lookDir::look_right);
                // The parameter is written only when the direction changes.
                if (anim && anim->IsLookingLeftRight() != look) anim->SetIsLookingLeftRight(look);
            }
            if (turning && fireTimer >= nextPause) {
                turning = false;
                // The draw starts at 1 because 0 is the value that clears the firing choice after
                // a burst.
                if (anim) anim->SetFireSelect(Engine::Random::Range(1, 4));
                fireTimer = 0.0f;
            } else if (!turning && fireTimer >= TurnTime) {
                // The beam and the gun start TurnTime after the firing choice was set, so the
                // animation has that long to lead in.
                firing = true;
                if (Engine::LineRenderer* beam = lineRenderer.Get()) beam->SetEnabled(true);
                StartFire();
                fireTimer = 0.0f;
            }
        }
        // Waiting for the physics step matches the fixed delta added to fireTimer above; another
        // rhythm would make the phases run too fast or too slow.
        co_await Engine::NextPhysicsStep{};
    }
}

}  // namespace Kestamir
