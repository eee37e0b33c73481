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

#include "common/autopilot/ScenePlayer.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/math/RandomStream.h"

namespace Engine {
class GameObject;
}

namespace Zephran {
class WallRunning;
class ZephranController;
class ZephranEvent;
}  // namespace Zephran

namespace Zephran::Autopilot {

class RunnerPlayer final : public Common::Autopilot::ScenePlayer {
public:
    static constexpr const char* SceneName = "Zephran";
    // Hazards this far ahead, in track units, are steered round.
    static constexpr float LookAhead = 22.0f;
    // The clearance kept from a hazard's centre angle, in degrees.
    static constexpr float Clearance = 75.0f;

    explicit RunnerPlayer(std::uint64_t seed);
    const Common::Autopilot::Target* Choose(const Common::Autopilot::PlayView&) override { return nullptr; }
    double PatienceSeconds() const override { return 600.0; }
    bool Steer(const Engine::World& world, double time, double deltaTime, Engine::InputFrame& frame) override;

    struct Tally {
        int pumpFrames = 0;
        int turnFrames = 0;
        int slowMotionFrames = 0;
    };
    const Tally& GetTally() const { return tally; }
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

    Engine::RandomStream random;
    Tally tally;
    Engine::Handle<ZephranController> runner;
    Engine::Handle<WallRunning> wall;
    Engine::Handle<Engine::GameObject> body;
    std::vector<Engine::Handle<Engine::GameObject>> hazardObjects;
    std::vector<Hazard> hazards;
    double lookedForRace = -1.0;
    // Rhythm of this run.
    float swingHertz = 2.5f;
    float swingDegrees = 60.0f;
    float rollDegrees = 8.0f;
    float yawDegrees = 22.0f;
    double swingPhase = 0.0;
    Engine::Quaternion head{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::Quaternion previousOrientation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Zephran::Autopilot
