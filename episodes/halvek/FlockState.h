#pragma once
// What a drone of the turret episode is doing; a flock has one of these, and each of its drones
// takes it over unless something nearer (an obstacle ahead, an attack order) has its say.
#include <cstdint>

namespace Halvek {

// The values are stored in the level's group definitions: 1 was never used.
enum class FlockState : std::int32_t { Disabled = -1, FollowFlock = 0, Scatter = 2, AvoidObjects = 3, Attack = 4 };

}  // namespace Halvek
