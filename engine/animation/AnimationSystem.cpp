#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/timecontrol/Timeline.h"

namespace Engine {

void AnimationSystem::Add(Animator& animator) {
    for (const auto& e : entries)
        if (e.animator == &animator && e.component) return;
    entries.push_back(Entry{Handle<Component>(&animator), &animator, nullptr});
}

void AnimationSystem::Remove(Animator& animator) {
    entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.animator == &animator; }),
                  entries.end());
}

void AnimationSystem::Add(Animation& animation) {
    for (const auto& e : entries)
        if (e.animation == &animation && e.component) return;
    entries.push_back(Entry{Handle<Component>(&animation), nullptr, &animation});
}

void AnimationSystem::Remove(Animation& animation) {
    entries.erase(
        std::remove_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.animation == &animation; }),
        entries.end());
}

std::size_t AnimationSystem::Count() const {
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return static_cast<bool>(e.component); }));
}

void AnimationSystem::DeliverRootMotion(World& w, Animator& animator) {
    // Copies: a hook may move the object, which the animator's deltas must not follow.
    const Vector3 move = animator.DeltaPosition();
    const Quaternion turn = animator.DeltaRotation();
    GameObject& object = animator.GetGameObject();
    bool taken = false;
    for (std::size_t i = 0; i < object.Components().size(); ++i) {
        Component& target = *object.Components()[i];
        if (!(target.Hooks() & HookRootMotion) || !target.IsActiveAndEnabled()) continue;
        taken = true;
        w.SafeCall(target, "OnRootMotion", [&] { target.OnRootMotion(move, turn); });
    }
    if (taken || (move == Vector3(0.0f) && turn == Quat::Identity())) return;
    Transform& t = object.GetTransform();
    t.SetPositionAndRotation(t.Position() + move, turn * t.Rotation());
}

void AnimationSystem::Animate(World& w, float deltaTime) {
    entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.component; }),
                  entries.end());
    // A snapshot: clip events may enable, disable or destroy animators while this runs. It keeps the
    // room the list has, so it grows when the list does rather than at each new most animators.
    if (scratch.capacity() < entries.capacity()) scratch.reserve(entries.capacity());
    scratch = entries;
    const float unscaled = static_cast<float>(w.GetTime().unscaledDeltaTime);
    for (const Entry& e : scratch) {
        Component* c = e.component.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (e.animator) {
            Animator& animator = *e.animator;
            float dt = unscaled;
            if (animator.updateMode == AnimatorUpdateMode::Normal) {
                // An animator whose object keeps a timeline plays on that timeline's time: it holds its
                // pose while the timeline's clocks are paused and slows with them.
                const Timeline* timeline = animator.GetComponent<Timeline>();
                dt = timeline ? deltaTime * std::max(0.0f, timeline->TimeScale()) : deltaTime;
            }
            w.SafeCall(animator, "Animate", [&] { animator.Advance(dt); });
            if (animator.applyRootMotion && animator.IsActiveAndEnabled()) DeliverRootMotion(w, animator);
        } else if (e.animation) {
            Animation& animation = *e.animation;
            w.SafeCall(animation, "Animate", [&] { animation.Advance(deltaTime); });
        }
    }
}

}  // namespace Engine
