/*
 * Each tick turns the arms part of the way towards the camera's rotation, or towards facing the
 * target, and then shifts their local position a little towards a forward offset. With no main
 * camera only the time-scale factor is refreshed.
 */
#include "episodes/thalvor/player/ArmsProceduralAnimation.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "episodes/thalvor/player/PlayerControl.h"

namespace Thalvor::Player {

void ArmsProceduralAnimation::Tick() {
    // Cancels slow motion: at an engine scale of 0.25 the factor is 4. The floor keeps the
    // division finite when time is stopped.
    timeScaleMult = 1.0f / std::max(Engine::Time::TimeScale(), PlayerControl::MinTimeScale);
    const Engine::Camera* camera = GetWorld().MainCamera();
    if (!camera) return;
    const Engine::Transform& eye = camera->GetGameObject().GetTransform();
    const float dt = timeline ? static_cast<float>(timeline->DeltaTime()) : 0.0f;
    Engine::Transform& arms = GetTransform();
    if (const Engine::GameObject* target = currentTarget.Get()) {
        const Engine::Quaternion look = Engine::Quat::LookRotation(target->GetTransform().Position() - eye.Position(), eye.Up());
        arms.SetRotation(Engine::Quat::Slerp(arms.Rotation(), look, dt * timeScaleMult * 8.0f));
        forwardMult = 0.2f;
    } else {
        arms.SetRotation(Engine::Quat::Slerp(arms.Rotation(), eye.Rotation(), dt * timeScaleMult * 5.0f));
        forwardMult = 0.0f;
    }
    // Moves at most 0.01 per tick, so the full lean of 0.2 takes about 20 ticks from rest.
    arms.SetLocalPosition(Engine::Vector::MoveTowards(arms.LocalPosition(), eye.Forward() * forwardMult, 0.01f));
}

}  // namespace Thalvor::Player
