#pragma once
// How the autopilot flies the flying level: as a player with one controller, by looking. With no
// enemy about it looks along the course (the flight follows the head) and now and then swipes up
// for a boost. When an enemy is near and ahead it turns the head to it, leading it by its last
// movement, and once the view's centre is on the enemy it holds the touchpad down, so the heat vision
// burns it; enemies behind are left to catch up and pass, as they do. Its draws (boost
// pauses) come from a stream of its own seeded by the run's seed, so a run repeats for its seed. It
// writes nothing to the log.
//
// In a scene without a flight (a bare level of the same name) it leaves the frame alone.
#include <cstdint>
#include <vector>

#include "common/autopilot/ScenePlayer.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/math/RandomStream.h"

namespace Engine {
class GameObject;
}

namespace Kestamir {
class KestamirGameManager;
class KmirWaypointFollower;
}  // namespace Kestamir

namespace Kestamir::Autopilot {

class FlightPlayer final : public Common::Autopilot::ScenePlayer {
public:
    // Enemies nearer than this, from the head, are hunted.
    static constexpr float HuntDistance = 260.0f;
    // ... and no further off the course's direction than this, in degrees.
    static constexpr float HuntDegrees = 70.0f;
    // Turning speed of the head, degrees per second.
    static constexpr float HeadDegreesPerSecond = 240.0f;
    // The beam is held once the view is this close to the enemy's centre, as a fraction of the
    // angle its body covers.
    static constexpr float AimShare = 0.6f;

    explicit FlightPlayer(std::uint64_t seed);

    const Common::Autopilot::Target* Choose(const Common::Autopilot::PlayView&) override { return nullptr; }
    double PatienceSeconds() const override { return 300.0; }
    bool Steer(const Engine::World& world, double time, double deltaTime, Engine::InputFrame& frame) override;

    struct Tally {
        int boosts = 0;
        int burns = 0;  // presses of the beam on an enemy
    };
    const Tally& GetTally() const { return tally; }

private:
    struct Seen {
        Engine::Handle<KmirWaypointFollower> enemy;
        Engine::Vector3 position{0.0f};
    };

    bool Find(const Engine::World& world);
    void See(const Engine::World& world);
    const Seen* Prey(const Engine::Vector3& eye, const Engine::Vector3& ahead) const;
    void Boosting(double time, Engine::InputFrame& frame);

    Engine::RandomStream random;
    Engine::Handle<KestamirGameManager> manager;
    Engine::Handle<Engine::GameObject> rig, head;
    std::vector<Seen> seen, last;
    // The scene's enemies while they are looked over; kept only for its room.
    std::vector<KmirWaypointFollower*> followers;
    Engine::Handle<KmirWaypointFollower> hunted;
    bool clicking = false;
    // The boost swipe under way: its frame, or -1.
    int swipeFrame = -1;
    double nextBoost = 0.0;
    Tally tally;
};

}  // namespace Kestamir::Autopilot
