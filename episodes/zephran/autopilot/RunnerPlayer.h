#pragma once
// How the autopilot runs the race: as a player with one controller and a headset, by looking at the
// track. It pumps its arm (swinging the controller up and down fast enough for a boost) whenever a
// boost may start, turns round the tube away from the barriers and pull-back volumes ahead by
// tilting and turning its head past their dead zones, and holds the touchpad for slow motion when a
// barrier is close and it is still far from a clear angle. Its rhythm (swing rate and reach, head
// angles) comes from a stream seeded by the run's seed, so a run repeats for its seed. It writes
// nothing to the log.
//
// In a scene without the race (a bare level of the same name) it leaves the controls alone.
#include <cstdint>
#include <vector>

#include "common/autopilot/EpisodePlayer.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace Engine {
class GameObject;
}

namespace Zephran {
class WallRunning;
class ZephranController;
class ZephranEvent;
}  // namespace Zephran

namespace Zephran::Autopilot {

// Frames it pumped its arms, turned its head round the tube, held slow motion.
struct RunnerTally { int pumpFrames = 0, turnFrames = 0, slowMotionFrames = 0; };

class RunnerPlayer final : public Common::Autopilot::EpisodePlayer<RunnerTally> {
public:
    explicit RunnerPlayer(std::uint64_t seed);

    // Where round the tube a point lies, in degrees (0 below the axis).
    static float AngleAround(const Engine::Vector3& point);

private:
    struct Hazard {
        float distance;  // ahead of the runner
        float angle;
    };
    bool FindRace(const Engine::World& world, double time);
    void SeeHazards(const Engine::World& world, float runnerDistance);
    float ClearAngle(float current) const;
    bool Play(const Engine::World& world, double time, double deltaTime) override;

    Engine::Handle<ZephranController> runner;
    Engine::Handle<WallRunning> wall;
    // The runner's figure, turned round the tube by the floor alignment.
    Engine::Handle<Engine::GameObject> figure;
    std::vector<Engine::Handle<Engine::GameObject>> hazardObjects;
    std::vector<Hazard> hazards;
    double lookedForRace = -1.0;
    // Rhythm of this run.
    float swingHertz = 2.5f;
    float swingDegrees = 60.0f;
    float rollDegrees = 8.0f;
    float yawDegrees = 22.0f;
    double swingPhase = 0.0;
};

}  // namespace Zephran::Autopilot
