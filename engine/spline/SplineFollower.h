#pragma once
// Carries its object along a SplinePath: the object's world position is the path's point at the
// follower's Position, and its rotation faces along the path (z on the tangent, y on the path's up).
//
// Position is the fraction of the path's length covered, 0 to 1 (clamped both ways; the carrier
// stops at the end and stays there). While playing, every physics step adds VelocityBias times the
// step's delta of the timeline on the follower's object (or the nearest one above it; the engine's
// scaled step without one), so the carrier stands still while that timeline's clocks are paused and
// slows with them. Writing Position moves the carrier at once, playing or not.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {

class SplinePath;
class Timeline;

class SplineFollower : public Component {
public:
    Ref<SplinePath> path;

    void Play() { playing = true; }
    void Pause() { playing = false; }
    bool IsPlaying() const { return playing; }

    float Position() const { return position; }
    void SetPosition(float fraction);
    // Fractions of the path's length per second of the follower's timeline.
    float VelocityBias() const { return velocityBias; }
    void SetVelocityBias(float value) { velocityBias = value; }
    // Position in path units (the path's own length scale).
    float Distance() const;
    bool AtEnd() const { return position >= 1.0f; }

    void OnBegin() override;
    void PhysicsTick() override;

private:
    void Place();

    float position = 0.0f;
    float velocityBias = 0.0f;
    RunState<bool> playing{false};
    Ref<Timeline> timeline;
};

}  // namespace Engine
