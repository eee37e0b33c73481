#pragma once
// The animation phase of a frame: every active and enabled Animator and Animation, in the order
// they became active, advanced by the frame's scaled delta (unscaled for animators that ask; times
// the timeline's scale for an animator whose object carries a Timeline). An animator with
// applyRootMotion then gives its root motion to the OnRootMotion hooks of its object's components,
// or moves its object by it when none takes the hook.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Subsystem.h"

namespace Engine {

class Animator;
class Animation;
class Component;

class AnimationSystem : public Subsystem {
public:
    explicit AnimationSystem(World&) {}

    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(Animation& animation);
    void Remove(Animation& animation);
    std::size_t Count() const;

    void Animate(World& world, float deltaTime) override;

private:
    void DeliverRootMotion(World& world, Animator& animator);
    struct Entry {
        Handle<Component> component;
        Animator* animator = nullptr;
        Animation* animation = nullptr;
    };
    std::vector<Entry> entries;
    std::vector<Entry> scratch;
};

}  // namespace Engine
