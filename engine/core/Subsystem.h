#pragma once
// An engine module with per-world state (physics, time control, animation, audio, input). The world
// owns its subsystems, calls them at their frame phases in priority order (lower first, then creation
// order), and destroys them in reverse creation order after every scene is gone.
namespace Engine {

class Scene;
class World;

class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual int Priority() const { return 0; }
    // Before anything else in a frame (clocks, easing).
    virtual void FrameStart(World&) {}
    // Sample devices and feed them into the world.
    virtual void SampleInput(World&) {}
    // One fixed step, after every PhysicsTick: simulate and report contacts.
    virtual void Simulate(World&, float /*fixedDelta*/) {}
    // After the Tick phase and scene operations: animators and the like.
    virtual void Animate(World&, float /*deltaTime*/) {}
    // After LateTick, before the camera hooks.
    virtual void LateUpdate(World&) {}
    // Last in a frame, after deferred destroys.
    virtual void FrameEnd(World&) {}
    // A scene is about to be unloaded (its hooks have not run yet).
    virtual void SceneUnloading(World&, Scene&) {}
};

}  // namespace Engine
