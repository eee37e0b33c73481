/*
 * Moves a school's particle container in its parent's space, with Tick driving every step. While
 * no camera is near, each frame turns the container towards currentTarget, moves it forward and
 * runs the timer down. A near camera replaces that movement with dissipate, while a near boss
 * calls it on top. Nothing here turns emission back on.
 */
#include "episodes/thalvor/environment/EnvFXFishswarm.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Thalvor::Environment {

void EnvFXFishswarm::OnBegin() {
    newTarget();
    if (Engine::ParticleSystem* fish = container.Get()) fish->velocityOverLifetimeEnabled = false;
    // If the lookup finds nothing, Tick skips the boss check and only the camera scatters the
    // school.
    if (!boss) boss.Reset(GetWorld().Find("Boss_Blockout"));
}

void EnvFXFishswarm::newTarget() {
    const Engine::Vector3 b = targetBoundaries;
    currentTarget = Engine::Vector3(Engine::Random::Range(-b.x, b.x), Engine::Random::Range(-b.y, b.y), Engine::Random::Range(-b.z, b.z));
    currentTargetTimer = Engine::Random::Range(targetTimerMinMax.x, targetTimerMinMax.y);
}

void EnvFXFishswarm::targetTimer() {
    currentTargetTimer -= Engine::Time::DeltaTime();
    if (currentTargetTimer < 0.0f) newTarget();
}

void EnvFXFishswarm::dissipate() {
    Engine::ParticleSystem* fish = container.Get();
    if (!fish) return;
    fish->emissionEnabled = false;
    fish->velocityOverLifetimeEnabled = true;
}

void EnvFXFishswarm::Tick() {
    const Engine::Vector3 here = GetTransform().Position();
    const Engine::Camera* camera = Engine::Camera::Main();
    // Without a main camera the school counts as far away and keeps swimming.
    const bool far = !camera || Engine::Vector::Distance(here, camera->GetTransform().Position()) > CameraScatterDistance;
    if (Engine::ParticleSystem* fish = container.Get(); fish && far) {
        Engine::Transform& school = fish->GetTransform();
        const Engine::Quaternion look = Engine::Quat::LookRotation(currentTarget - school.LocalPosition());
        // The turn is per frame but the timer runs in seconds: at 60 frames a second, a 4 second
        // timer allows 240 frames, so at most 72 degrees before the target changes.
        school.SetLocalRotation(Engine::Quat::RotateTowards(school.LocalRotation(), look, TurnDegrees));
        school.SetLocalPosition(school.LocalPosition() + school.LocalRotation() * Engine::Vector::Forward() * SwimStep);
        if (Engine::Quat::SameRotation(school.LocalRotation(), look)) newTarget();
        targetTimer();
    } else if (!far) {
        dissipate();
    }
    // Tested apart from the camera, so a school can swim and scatter in the same frame. Repeated
    // calls only set the same two flags again.
    if (const Engine::GameObject* creature = boss.Get();
        creature && Engine::Vector::Distance(creature->GetTransform().Position(), here) < BossScatterDistance)
        dissipate();
}

}  // namespace Thalvor::Environment
