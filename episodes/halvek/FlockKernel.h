#pragma once
// The arithmetic of a drone following its flock, on plain values: the drones run it on their own
// transforms and bodies, the flock benchmark on bare arrays beside them, so the figure it compares
// against is always the steering the drones fly.
#include <cstddef>
#include <optional>

#include "engine/math/Math.h"
#include "episodes/halvek/MovementConfiguration.h"

namespace Halvek {

class FlockKernel {
public:
    // The flock's packed state, a drone a slot.
    struct Packed {
        const Engine::Vector3* positions = nullptr;
        const Engine::Vector3* velocities = nullptr;
        const float* radii = nullptr;
        std::size_t count = 0;
    };
    // One drone as its step reads it. An arrival that reaches its point stops the drone: `velocity`
    // is zeroed for what follows and `stopped` says so, for the caller to stop the body too.
    struct Drone {
        // The drone's own slot in the packed state; any slot past the end for a drone outside it.
        std::size_t slot = 0;
        Engine::Vector3 position{0.0f};
        Engine::Vector3 forward{0.0f, 0.0f, 1.0f};
        Engine::Vector3 velocity{0.0f};
        float radius = 0.0f;
        // cos of the facing half-angle.
        float facing = 0.0f;
        bool stopped = false;
    };
    // What the flock's steering follows: the group's target, where it is and how it moves.
    struct Target {
        Engine::Vector3 position{0.0f};
        Engine::Vector3 velocity{0.0f};
    };
    // The flock's three terms, unweighted; cohesion and velocity matching are zero with no mate in front.
    struct Terms {
        Engine::Vector3 cohesion{0.0f};
        Engine::Vector3 separation{0.0f};
        Engine::Vector3 velocityMatch{0.0f};
    };

    static Engine::Vector3 ClampLength(const Engine::Vector3& v, float length);
    // Arrival's acceleration toward a point `offset` away (`distance2` its square), where the drone
    // has not reached it.
    static Engine::Vector3 Approach(const Engine::Vector3& offset, float distance2, const Engine::Vector3& velocity,
                                    const BasicMovement& basic);
    // Arrival at a point: stops the drone inside the target radius, else approaches.
    static Engine::Vector3 Arrive(Drone& drone, const Engine::Vector3& point, const BasicMovement& basic);
    // Pursuit: toward where the target will be after the look-ahead, scaled by the acceleration.
    static Engine::Vector3 Pursue(const Drone& drone, const Target& target, const BasicMovement& basic);
    // Cohesion, separation and velocity matching read the same pairs: one pass over the flock gathers
    // all three. Cohesion's arrival may stop the drone; velocity matching then reads it stopped.
    static Terms FlockTerms(const Packed& flock, Drone& drone, const MovementConfiguration& config);
    // One physics step's acceleration of following the flock: the weighted terms, then pursuit of and
    // arrival at the target when there is one.
    static Engine::Vector3 FollowAcceleration(const Packed& flock, Drone& drone, const Target* target,
                                              const MovementConfiguration& config);
    // The velocity after `time` seconds of `acceleration`, capped.
    static Engine::Vector3 Steered(const Engine::Vector3& velocity, const Engine::Vector3& acceleration, float time,
                                   float maxVelocity);
    // Turn smoothing: a ring of `capacity` recent velocities, the oldest at `head`, `count` held. The
    // ring is cut to `limit` - 1 (dropping the oldest), `velocity` added, and the mean returned.
    static Engine::Vector3 Smoothed(Engine::Vector3* ring, std::size_t capacity, std::size_t& head, std::size_t& count,
                                    std::size_t limit, const Engine::Vector3& velocity);
    // The rotation turned by `amount` toward looking along `direction`; none when the direction is
    // too short to look along.
    static std::optional<Engine::Quaternion> Turned(const Engine::Quaternion& rotation, const Engine::Vector3& direction,
                                                    float amount);
};

}  // namespace Halvek
