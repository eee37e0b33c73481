/*
 * Samples three forward rays at a steady rate and hands each result to a behaviour tree as a
 * shared flag. OnActivate finds the clock, which must happen before OnBegin checks it, fetches the
 * tree variables and layer mask and starts CastRays. That routine calls DoRay for each location
 * until it is stopped or the clock is gone, and DoRay also stores the distances that the accessors
 * return.
 */
#include "episodes/corvane/NavRayCaster.h"

#include "common/SharedTreeVariables.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/timecontrol/Timeline.h"

namespace Corvane {

void NavRayCaster::OnActivate() {
    Engine::GameObject* parent = GetGameObject().Parent();
    // Either ancestor may be missing; the handle is then empty and OnBegin reports it.
    Engine::GameObject* grandparent = parent ? parent->Parent() : nullptr;
    timeline = Engine::Handle<Engine::Timeline>(grandparent ? grandparent->GetComponent<Engine::Timeline>() : nullptr);
}

void NavRayCaster::OnBegin() {
    if (auto* tree = GetComponent<Engine::BehaviourTree>()) {
        bt = Engine::Handle<Engine::BehaviourTree>(tree);
        btIsLeftHitting = tree->GetVariable(Common::SharedTreeVariables::IsLeftHitting);
        btIsRightHitting = tree->GetVariable(Common::SharedTreeVariables::IsRightHitting);
        btIsCenterHitting = tree->GetVariable(Common::SharedTreeVariables::IsCenterHitting);
    }
    offsetRay = Engine::Vector3(rayCastXOffset, 0.0f, 0.0f);
    layerMask = GetWorld().GetLayers().GetMask({"Gaze", "Environment", "SVEnvironment"});
    if (!timeline.Get()) {
        Engine::Log::ErrorFormat("NavRayCaster on '{0}' finds no timeline two levels up; it casts no rays.", Name());
        return;
    }
    castRays = StartRoutine(CastRays());
}

void NavRayCaster::OnDeactivate() { castRays.Stop(); }

Engine::Routine NavRayCaster::CastRays() {
    // Cleared up front, so the tree reads an open road until the first cast.
    btIsLeftHitting.Set(false);
    btIsRightHitting.Set(false);
    btIsCenterHitting.Set(false);
    float elapsed = 0.0f;
    for (;;) {
        const Engine::Timeline* clock = timeline.Get();
        if (!clock) co_return;
        elapsed += static_cast<float>(clock->FixedDeltaTime());
        // At 10 casts a second the threshold is 0.1 s. With steps of 0.03 s the fourth step
        // reaches 0.12 and casts; the count then restarts from zero and the surplus 0.02 is
        // dropped, so the real rate is somewhat below the set one.
        if (elapsed > 1.0f / static_cast<float>(rayFiresPerSecond)) {
            btIsLeftHitting.Set(DoRay(RayLocation::Left));
            btIsRightHitting.Set(DoRay(RayLocation::Right));
            btIsCenterHitting.Set(DoRay(RayLocation::Center));
            elapsed = 0.0f;
        }
        co_await Engine::NextPhysicsStep{};
    }
}

bool NavRayCaster::DoRay(RayLocation location) {
    const Engine::Transform& t = GetTransform();
    const float side = location == RayLocation::Left ? -1.0f : location == RayLocation::Right ? 1.0f : 0.0f;
    const float ahead = location == RayLocation::Center ? 10.0f : 0.0f;
    const Engine::Vector3 origin = t.Position() + t.Right() * (rayCastXOffset * side) + t.Forward() * ahead;
    // The centre ray is shorter: 100 * 0.25 gives 25 units, and as it starts 10 ahead it ends 35
    // units from the object.
    rayDistance = location == RayLocation::Center ? rayCastDistance * centerRayCastMultiplier : rayCastDistance;
    const auto found = GetWorld().GetSubsystem<Engine::PhysicsWorld>().Raycast(origin, t.Forward(), rayDistance, layerMask);
    // A miss stores 0, so the returned bool is what tells it from a hit at no distance. The hit
    // field keeps the last real hit.
    const float distance = found ? found->distance : 0.0f;
    if (found) hit = *found;
    switch (location) {
        case RayLocation::Left: leftDistance = distance; break;
        case RayLocation::Right: rightDistance = distance; break;
        case RayLocation::Center: centerDistance = distance; break;
    }
    return found.has_value();
}

}  // namespace Corvane
