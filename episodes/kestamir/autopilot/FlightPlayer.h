#pragma once
// How the autopilot flies the flying level: as a player with one controller, by looking. With no
// enemy about it looks along the course (the flight follows the head) and now and then swipes up
// for a boost. When an enemy is near and ahead it turns the head to it, leading it by its last
// movement, and once the view's centre is on the enemy it holds the touchpad down, so the heat vision
// burns it; enemies behind are left to catch up and pass, as they do. It draws its boost pauses.
//
// In a scene without a flight (a bare level of the same name) it leaves the frame alone.
#include <cstdint>
#include <vector>

#include "common/autopilot/EpisodePlayer.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace Engine {
class GameObject;
}

namespace Kestamir {
class KestamirGameManager;
class KmirWaypointFollower;
}  // namespace Kestamir

namespace Kestamir::Autopilot {

// Boosts swiped, and presses of the beam on an enemy (burns).
struct FlightTally { int boosts = 0, burns = 0; };

class FlightPlayer final : public Common::Autopilot::EpisodePlayer<FlightTally> {
public:
    explicit FlightPlayer(std::uint64_t seed);

private:
    struct Seen {
        Engine::Handle<KmirWaypointFollower> enemy;
        Engine::Vector3 position{0.0f};
    };

    bool Find(const Engine::World& world);
    void See(const Engine::World& world);
    const Seen* Prey(const Engine::Vector3& eye, const Engine::Vector3& ahead) const;
    void Boosting(double time);
    bool Play(const Engine::World& world, double time, double deltaTime) override;

    Engine::Handle<KestamirGameManager> manager;
    std::vector<Seen> seen, last;
    // The scene's enemies while they are looked over; kept only for its room.
    std::vector<KmirWaypointFollower*> followers;
    Engine::Handle<KmirWaypointFollower> hunted;
    bool clicking = false;
    // The boost swipe under way: its frame, or -1.
    int swipeFrame = -1;
    double nextBoost = 0.0;
};

}  // namespace Kestamir::Autopilot
