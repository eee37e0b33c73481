/*
 * Searches the waypoints of the track's current modules afresh on each call, comparing only their
 * z. The track is held by handle, so Ahead falls back to a point straight on when it is gone.
 */
#include "episodes/thalvor/autopilot/TunnelCourse.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "episodes/thalvor/environment/LevelBuilder.h"
#include "episodes/thalvor/environment/LevelModule.h"
#include "episodes/thalvor/environment/Waypoint.h"

namespace Thalvor::Autopilot {

bool TunnelCourse::Find(const Engine::World& world) {
    Follow(world.FindObjectOfType<Environment::LevelBuilder>());
    return Found();
}

void TunnelCourse::Follow(Environment::LevelBuilder* track) { builder.Reset(track); }

Engine::Vector3 TunnelCourse::Ahead(const Engine::Vector3& from) {
    const Environment::LevelBuilder* track = builder.Get();
    bool found = false;
    Engine::Vector3 best = from + Engine::Vector3(0.0f, 0.0f, reach);
    if (!track) return best;
    for (const auto& handle : track->currentModules) {
        const Environment::LevelModule* module = handle.Get();
        if (!module) continue;
        points.clear();
        module->GetComponentsInChildren(points);
        for (const Environment::Waypoint* point : points) {
            const Engine::Vector3 at = point->GetTransform().Position();
            // Until a point is found, best is the fallback at exactly reach ahead, so comparing
            // with it would reject every candidate. With reach 30 and from.z 100, points at 125,
            // 170 and 140 give 140.
            if (at.z - from.z < reach || (found && at.z >= best.z)) continue;
            best = at;
            found = true;
        }
    }
    return best;
}

}  // namespace Thalvor::Autopilot
