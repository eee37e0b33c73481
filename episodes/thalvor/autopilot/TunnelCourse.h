#pragma once
// Where a swimmer heading down the tunnel looks next: of the points of the path in the live track
// modules, the nearest along the tunnel (+z) that lies at least `reach` ahead of it. What a player
// sees as the way on through the tunnel.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace Engine {
class World;
}

namespace Thalvor::Environment {
class LevelBuilder;
class Waypoint;
}  // namespace Thalvor::Environment

namespace Thalvor::Autopilot {

class TunnelCourse {
public:
    explicit TunnelCourse(float reach = 30.0f) : reach(reach) {}

    // Follows the track of `world`; false when there is none.
    bool Find(const Engine::World& world);
    void Follow(Environment::LevelBuilder* track);
    // The point to head for from `from`; straight on along the tunnel when the track shows none.
    Engine::Vector3 Ahead(const Engine::Vector3& from);
    bool Found() const { return builder.Get() != nullptr; }

private:
    float reach;
    Engine::Handle<Environment::LevelBuilder> builder;
    std::vector<Environment::Waypoint*> points;
};

}  // namespace Thalvor::Autopilot
