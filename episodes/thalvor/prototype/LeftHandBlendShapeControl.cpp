/*
 * Plays a fading blend shape on the hand for each boost event heard while the component is active.
 * The event handler stores the duration and starts a routine by name; the routine then lowers the
 * weight frame by frame using the timeline's time.
 */
#include "episodes/thalvor/prototype/LeftHandBlendShapeControl.h"

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "episodes/thalvor/eventssystem/BoostPlayerEvent.h"
#include "episodes/thalvor/eventssystem/EventsJunction.h"

namespace Thalvor::Prototype {

void LeftHandBlendShapeControl::OnCreate() {
    skinnedMeshRenderer.Reset(GetComponent<Engine::SkinnedMeshRenderer>());
    timeline.Reset(GetComponentInParent<Engine::Timeline>(true));
}

void LeftHandBlendShapeControl::OnActivate() {
    boost = EventsSystem::EventsJunction::instance(GetWorld()).Listen<&LeftHandBlendShapeControl::PlayBlendShape>(this);
}

void LeftHandBlendShapeControl::OnDeactivate() { boost.Reset(); }

void LeftHandBlendShapeControl::PlayBlendShape(const EventsSystem::BoostPlayerEvent& e) {
    dashDuration = e.dashDuration;
    if (skinnedMeshRenderer) StartRoutine("PlayBlendShapeEnumerator");
}

// Supplies the coroutine for the name used in PlayBlendShape; the two strings must stay equal.
std::optional<Engine::Routine> LeftHandBlendShapeControl::NamedRoutine(std::string_view name) {
    if (name == "PlayBlendShapeEnumerator") return PlayBlendShapeEnumerator();
    return Component::NamedRoutine(name);
}

Engine::Routine LeftHandBlendShapeControl::PlayBlendShapeEnumerator() {
    float s = 0.0f, t = 0.0f;
    // Copied at the start, so a later request that overwrites dashDuration cannot change the
    // length of a fade already running.
    const float duration = dashDuration;
    while (true) {
        const float dt = timeline ? static_cast<float>(timeline->DeltaTime()) : 0.0f;
        s += dt;
        // t is the elapsed fraction: with a duration of 2 s and a 0.5 s frame it becomes 0.25,
        // giving weight 75. A zero duration goes straight to 1, and so to weight 0, without a
        // division by zero.
        t += duration > 0.0f ? dt / duration : 1.0f;
        if (Engine::SkinnedMeshRenderer* mesh = skinnedMeshRenderer.Get())
            mesh->SetBlendShapeWeight(0, Engine::Mathf::Lerp(100.0f, 0.0f, Engine::Mathf::Clamp01(t)));
        if (s > duration) co_return;
        co_await Engine::EndOfFrame{};
    }
}

}  // namespace Thalvor::Prototype
