/*
 * Works out the acceleration that keeps a drone with its flock and on its target.
 * FollowAcceleration drives it: FlockTerms gathers the flock's sums in one pass, then Pursue and
 * Arrive add the pull of the target. Arrive may zero the velocity and set the stopped flag in the
 * Drone passed through these calls, so their order affects the result. Steered, Smoothed and
 * Turned are separate steps that turn an acceleration into a capped velocity, a velocity into a
 * running mean and a direction into a rotation.
 */
#include "episodes/halvek/FlockKernel.h"

#include <cmath>

namespace Halvek {

namespace {

using Engine::Vector3;
namespace Vector = Engine::Vector;

// Compared with a squared length, so directions up to about 0.032 long count as too short.
constexpr float LookDirectionThreshold = 0.001f;

}  // namespace

// Comparing squares saves a root for vectors within the limit. (3, 4, 0) clamped to 2 has 25 > 4
// and becomes (1.2, 1.6, 0). With a length of zero or more, a zero vector is never normalized.
Vector3 FlockKernel::ClampLength(const Vector3& v, float length) {
    return Vector::SqrMagnitude(v) > length * length ? Vector::Normalize(v) * length : v;
}

// Inside the slow radius the speed falls in proportion to distance: MaxVelocity 10, SlowRadius 4
// and distance 2 give 10 * 2 / 4 = 5.
Vector3 FlockKernel::Approach(const Vector3& offset, float distance2, const Vector3& velocity, const BasicMovement& basic) {
    // With no slow radius the slow-down branch is only reached on the target itself, where the offset
    // is zero anyway; the full speed keeps 0 / 0 out of it.
    const float targetSpeed = distance2 > basic.SlowRadius * basic.SlowRadius || basic.SlowRadius <= 0.0f
                                  ? basic.MaxVelocity
                                  : basic.MaxVelocity * std::sqrt(distance2) / basic.SlowRadius;
    const Vector3 targetVelocity = offset * targetSpeed;
    // TimeToTarget is the time in which the velocity difference would be closed, so it must not be
    // zero.
    const Vector3 acceleration = (targetVelocity - velocity) * (1.0f / basic.TimeToTarget);
    return ClampLength(acceleration, basic.MaxAcceluration);
}

Vector3 FlockKernel::Arrive(Drone& drone, const Vector3& point, const BasicMovement& basic) {
    const Vector3 offset = point - drone.position;
    const float distance2 = Vector::SqrMagnitude(offset);
    // The test is strict, so a TargetRadius of 0 never stops the drone.
    if (distance2 < basic.TargetRadius * basic.TargetRadius) {
        drone.velocity = Vector3(0.0f);
        drone.stopped = true;
        return Vector3(0.0f);
    }
    return Approach(offset, distance2, drone.velocity, basic);
}

Vector3 FlockKernel::Pursue(const Drone& drone, const Target& target, const BasicMovement& basic) {
    const float distance2 = Vector::SqrMagnitude(target.position - drone.position);
    const float speed2 = Vector::SqrMagnitude(drone.velocity);
    // distance2 / speed2 is a squared time, which the root below turns into seconds: 2 units away
    // at speed 4 gives 4 / 16 = 0.25, then 0.5. With a positive maxPrediction a drone at rest
    // takes the first branch, so nothing is divided by zero.
    const float prediction =
        speed2 <= basic.maxPrediction * (distance2 / basic.maxPrediction) ? basic.maxPrediction : distance2 / speed2;
    return (target.position + target.velocity * std::sqrt(prediction) - drone.position) * basic.MaxAcceluration;
}

FlockKernel::Terms FlockKernel::FlockTerms(const Packed& flock, Drone& drone, const MovementConfiguration& config) {
    const Vector3 own = drone.position;
    const Vector3 forward = drone.forward;
    const float reach = config.FlockingChar.MaxSeparationDistance;
    const float reach2 = reach * reach;
    const float cosine = drone.facing;
    const float ownRadius = drone.radius;
    const std::size_t self = drone.slot;
    const Vector3* positions = flock.positions;
    const Vector3* velocities = flock.velocities;
    const float* radii = flock.radii;
    Vector3 positionSum(0.0f), velocitySum(0.0f), separation(0.0f);
    int facing = 0;
    for (std::size_t j = 0; j < flock.count; ++j) {
        if (j == self) continue;
        const Vector3 offset = positions[j] - own;
        // Written out rather than called: the pass runs n x n times a step.
        const float distance2 = offset.x * offset.x + offset.y * offset.y + offset.z * offset.z;
        const float distance = std::sqrt(distance2);
        if (distance2 < reach2) {
            // Drones closer than their radii allow would divide by zero or push toward each other.
            const float denominator = reach - ownRadius - radii[j];
            // The factor fades to zero at the edge of reach. With reach 4, both radii 0.5 and
            // distance 2 it is 4 * 2 / 3, about 2.67.
            if (denominator > 0.0f) separation -= offset * (reach * (reach - distance) / denominator);
        }
        const float ahead = forward.x * offset.x + forward.y * offset.y + forward.z * offset.z;
        // Same as comparing the cosine of the angle with the limit, but without a division;
        // forward must have unit length. A mate on the very same spot would pass as 0 >= 0, hence
        // the first test. Reach plays no part here: mates in front count at any distance.
        if (distance2 > 0.0f && ahead >= cosine * distance) {
            positionSum += positions[j];
            velocitySum += velocities[j];
            ++facing;
        }
    }
    Terms terms;
    terms.separation = separation;
    if (facing == 0) return terms;
    const float share = 1.0f / static_cast<float>(facing);
    const BasicMovement& basic = config.BasicMovement;
    // Must stay ahead of velocity matching, which reads the velocity this call may zero.
    terms.cohesion = Arrive(drone, positionSum * share, basic);
    terms.velocityMatch = ClampLength((velocitySum * share - drone.velocity) / basic.TimeToTarget, basic.MaxAcceluration);
    return terms;
}

Vector3 FlockKernel::FollowAcceleration(const Packed& flock, Drone& drone, const Target* target,
                                        const MovementConfiguration& config) {
    const FlockingCharacteristics& flocking = config.FlockingChar;
    const Terms terms = FlockTerms(flock, drone, config);
    Vector3 acceleration = terms.cohesion * flocking.CohesionWeight + terms.separation * flocking.SeparationWeight +
                           terms.velocityMatch * flocking.VelocityMatchWeight;
    if (target) {
        // Pursue reads the velocity that Arrive zeroes inside the target radius, so it goes first.
        acceleration += Pursue(drone, *target, config.BasicMovement);
        acceleration += Arrive(drone, target->position, config.BasicMovement);
    }
    return acceleration;
}

Vector3 FlockKernel::Steered(const Vector3& velocity, const Vector3& acceleration, float time, float maxVelocity) {
    return ClampLength(velocity + acceleration * time, maxVelocity);
}

Vector3 FlockKernel::Smoothed(Vector3* ring, std::size_t capacity, std::size_t& head, std::size_t& count,
                              std::size_t limit, const Vector3& velocity) {
    // Loops because a lowered limit can drop several entries at once. The limit must be at least
    // 1, or the loop has no end, and at most the capacity, or the write would land on the oldest
    // entry. With capacity 4, head 3, count 3 and limit 3, head wraps to 0, the new velocity goes
    // to slot 2 and slots 0 to 2 are averaged.
    while (count >= limit) {
        head = (head + 1) % capacity;
        --count;
    }
    ring[(head + count) % capacity] = velocity;
    ++count;
    Vector3 sum(0.0f);
    for (std::size_t i = 0; i < count; ++i) sum += ring[(head + i) % capacity];
    return sum / static_cast<float>(count);
}

std::optional<Engine::Quaternion> FlockKernel::Turned(const Engine::Quaternion& rotation, const Vector3& direction,
                                                      float amount) {
    if (Vector::SqrMagnitude(direction) <= LookDirectionThreshold) return std::nullopt;
    return Engine::Quat::Slerp(rotation, Engine::Quat::LookRotation(direction), amount);
}

}  // namespace Halvek
