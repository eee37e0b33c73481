/*
 * Lets the navigation agent decide where the enemy goes while the animator is told how fast it
 * moves. PhysicsTick turns the gap between agent and object into a smoothed local velocity, and
 * OnRootMotion closes that gap.
 */
#include "episodes/orthelle/SkarnidRootMotionController.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace {

const int VelocityX = Engine::Animator::StringToHash("velocityX");
const int VelocityZ = Engine::Animator::StringToHash("velocityZ");

}  // namespace

void SkarnidRootMotionController::OnBegin() {
    timeline.Reset(GetComponent<Engine::Timeline>());
    anim.Reset(GetComponent<Engine::Animator>());
    agent.Reset(GetComponent<Engine::NavMeshAgent>());
    // Stops the agent from moving the object itself, which would leave no gap to measure.
    if (Engine::NavMeshAgent* a = agent.Get()) a->updatePosition = false;
}

void SkarnidRootMotionController::PhysicsTick() {
    const Engine::NavMeshAgent* a = agent.Get();
    if (!a || !a->IsActiveAndEnabled()) return;
    const Engine::Timeline* clock = timeline.Get();
    const double delta = clock ? clock->DeltaTime() : GetWorld().GetTime().deltaTime;
    const Engine::Transform& own = GetTransform();
    const Engine::Vector3 d = a->NextPosition() - own.Position();
    // Projects the gap onto the object's right and forward axes, so y here means forward.
    const Engine::Vector2 local(Engine::Vector::Dot(d, own.Right()), Engine::Vector::Dot(d, own.Forward()));
    // The cap keeps a long step from overshooting the new value.
    const float blend = std::min(1.0f, static_cast<float>(delta) / SmoothingTime);
    smoothDeltaPosition = smoothDeltaPosition + (local - smoothDeltaPosition) * blend;
    // On a tiny step the previous velocity is kept, avoiding a division by nearly zero.
    if (delta > MinimumStep) velocity = smoothDeltaPosition / static_cast<float>(delta);
    if (Engine::Animator* animator = anim.Get()) {
        animator->SetFloat(VelocityX, velocity.x);
        animator->SetFloat(VelocityZ, velocity.y);
    }
}

void SkarnidRootMotionController::OnRootMotion(const Engine::Vector3&, const Engine::Quaternion&) {
    const Engine::NavMeshAgent* a = agent.Get();
    // The animation's own motion is ignored; the agent's position is used in its place.
    if (a && a->IsActiveAndEnabled()) GetTransform().SetPosition(a->NextPosition());
}
