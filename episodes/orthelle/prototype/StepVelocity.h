#pragma once
// The velocity of a point between two physics steps, measured from its positions. A step of (almost)
// no time, as while the game is paused, gives no measurement: dividing by it would make the velocity
// infinite or not a number, and such a velocity passed on as a force would poison the physics world.
#include "engine/math/Math.h"

namespace Orthelle::Prototype {

inline constexpr double MinimumMeasuredStep = 1e-5;

// Writes (position - last) / step into `velocity` and returns true; returns false and leaves
// `velocity` alone when the step is too short to measure.
inline bool StepVelocity(const Engine::Vector3& position, const Engine::Vector3& last, double step,
                         Engine::Vector3& velocity) {
    if (!(step > MinimumMeasuredStep)) return false;
    velocity = (position - last) / static_cast<float>(step);
    return true;
}

}  // namespace Orthelle::Prototype
