#pragma once
// Drives an enemy's walk and hover blend from its navigation agent and keeps the body where the agent
// is: the agent does not move the transform itself; every physics step the agent's next position, in
// the enemy's own frame and smoothed over 0.15 s, sets the animator's "velocityX" and "velocityZ",
// and every root-motion callback places the object at the agent's next position.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/timecontrol/Timeline.h"

class SkarnidRootMotionController : public Engine::Component {
public:
    static constexpr float SmoothingTime = 0.15f;
    static constexpr double MinimumStep = 0.00001;

    SkarnidRootMotionController() = default;

    Engine::Ref<Engine::Timeline> timeline;
    Engine::Ref<Engine::Animator> anim;
    Engine::Ref<Engine::NavMeshAgent> agent;
    Engine::Vector2 smoothDeltaPosition{0.0f};
    Engine::Vector2 velocity{0.0f};

    void OnBegin() override;
    void PhysicsTick() override;
    void OnRootMotion(const Engine::Vector3& deltaPosition, const Engine::Quaternion& deltaRotation) override;
};
