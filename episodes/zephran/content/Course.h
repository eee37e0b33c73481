#pragma once
// The race course of the running level: a straight tube the runner runs along and around, with its
// obstacles, pull-back volumes, train bonuses and the finish, placed by distance along the track and
// by angle around the tube (0 the floor, positive the way the rig turns for a positive roll).
#include <array>

namespace Zephran::Content::Course {

// The tube: its axis from the origin along +z, its radius, and the path's length.
inline constexpr float TubeRadius = 4.0f;
inline constexpr float PathLength = 200.0f;
// Height of the runner's eye above the tube's surface.
inline constexpr float RunHeight = 1.5f;
inline constexpr float FinishDistance = 190.0f;

struct Gate {
    float distance;  // along the track
    float angle;     // degrees around the tube
};

// Barriers across part of the tube; each covers about 70 degrees of its wall.
inline constexpr std::array<Gate, 9> Obstacles{{
    {25.0f, 0.0f}, {45.0f, 60.0f}, {62.0f, -40.0f}, {80.0f, 0.0f}, {96.0f, 90.0f},
    {110.0f, 20.0f}, {128.0f, -70.0f}, {146.0f, 0.0f}, {165.0f, 45.0f},
}};
// Pull-back volumes: they hit nothing, but send the runner back along the path.
inline constexpr std::array<Gate, 2> Resets{{{72.0f, -120.0f}, {138.0f, 120.0f}}};
// Where trains pass beside the track; leaving each volume counts one.
inline constexpr std::array<float, 3> Trains{{55.0f, 105.0f, 155.0f}};
// Half the angle one barrier covers, as the runner's body meets it.
inline constexpr float ObstacleHalfAngle = 36.0f;

}  // namespace Zephran::Content::Course
