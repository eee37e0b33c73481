#pragma once
// The steering tuning of a drone group, copied whole into every drone the group starts.
#include <cstdint>
#include <string>
#include <vector>

namespace Halvek {

struct BasicMovement {
    // Speed cap after every steering step, and the full arrival speed.
    float MaxVelocity = 0.0f;
    // Length limit of the arrival and velocity-matching accelerations; factor of pursuit.
    float MaxAcceluration = 0.0f;
    float TargetRadius = 0.0f;
    // Inside it the arrival speed shrinks with the distance.
    float SlowRadius = 0.0f;
    // Seconds in which arrival and velocity matching want to reach their velocity; above 0.
    float TimeToTarget = 0.0f;
    float TurnSpeed = 0.0f;
    // Face the mean of the last SmoothingSamples velocities instead of the current one.
    bool TurnSmoothing = false;
    int SmoothingSamples = 0;
    // Look-ahead bound of pursuit; above 0.
    float maxPrediction = 0.0f;
    bool canRandomizeMovement = false;
    float RandomSeparation = 0.0f;
    int RandomMovementFrameActivation = 0;
    float RandomPointDistance = 0.0f;
};

struct FlockingCharacteristics {
    float CohesionWeight = 0.0f;
    float SeparationWeight = 0.0f;
    float VelocityMatchWeight = 0.0f;
    // Degrees either side of a drone's heading within which it heeds its mates.
    float FacingCosine = 0.0f;
    float MaxSeparationAcceleration = 0.0f;
    // Separation reach; above the sum of any two drones' bounding radii.
    float MaxSeparationDistance = 0.0f;
};

struct CollisionAvoidance {
    float ForwardAvoidanceDistance = 0.0f;
    float MaxAvoidanceAcceleration = 0.0f;
    float AvoidTargetRadius = 0.0f;
    float WallAvoidanceDistance = 0.0f;
    std::uint32_t AvoidMask = 0;
};

struct MovementConfiguration {
    Halvek::BasicMovement BasicMovement;
    FlockingCharacteristics FlockingChar;
    Halvek::CollisionAvoidance CollisionAvoidance;

    // What in it would make the steering divide by zero or read an empty history: a line per fault,
    // none for a sound configuration.
    std::vector<std::string> Faults() const;
};

}  // namespace Halvek
