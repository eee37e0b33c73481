#pragma once
// How the autopilot plays the underwater level: as a player with one controller, by looking at the
// scene. It keeps its head on the way on through the tunnel (the next point of the path ahead, roll
// level so the rig never turns), swings its gaze wide of rocks in the way (the trident would break
// them, which costs points), and while the boss shows a lit weak point dashes with a tap on the
// straights whenever a dash may start; with none lit it lets the boss draw away, since the boss turns
// to fight again only once it has room. It looks at a lit dash target on the boss within reach until
// the lock-on holds and dashes at it, and once the finale's prompt shows swipes up on the pad. Its
// gaze and its hand keep off the pause button. It draws its pauses between dashes.
//
// In a scene without the swimmer (a bare level of the same name) it leaves the controller alone.
#include <cstdint>
#include <vector>

#include "common/autopilot/EpisodePlayer.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "episodes/thalvor/autopilot/TunnelCourse.h"

namespace Engine {
class GameObject;
}

namespace Thalvor::Player {
class PlayerControl;
}
namespace Thalvor::Prototype {
class OutroShockwave;
}
namespace Thalvor::Environment {
class BreakableRock;
}
namespace Thalvor::Boss {
class DashTarget;
}

namespace Thalvor::Autopilot {

// Dashes tapped (and how many at a locked-on target), finale swipes, rocks steered round.
struct SwimmerTally { int dashes = 0, lockOns = 0, swipes = 0, rocksAvoided = 0; };

class SwimmerPlayer final : public Common::Autopilot::EpisodePlayer<SwimmerTally> {
public:
    explicit SwimmerPlayer(std::uint64_t seed);

private:
    enum class Hand { Idle, Tap, Swipe };

    bool FindSwimmer(const Engine::World& world);
    Engine::Vector3 WayOn(const Engine::World& world, const Engine::Vector3& from, const Engine::Vector3& ahead);
    bool AnyLitTarget(const Engine::World& world);
    Engine::GameObject* DashTargetInReach(const Engine::World& world);
    void Decide(const Engine::World& world, double time, const Engine::Vector3& lookingAt);
    void StepHand();
    bool Play(const Engine::World& world, double time, double deltaTime) override;

    TunnelCourse course;
    Engine::Handle<Player::PlayerControl> swimmer;
    Engine::Handle<Prototype::OutroShockwave> finale;
    Engine::Handle<Engine::GameObject> lockingOn;
    Engine::Handle<Engine::GameObject> avoiding;
    // What the look-ups found, kept for their room.
    std::vector<Environment::BreakableRock*> rocks;
    std::vector<Boss::DashTarget*> targets;
    double nextDashAt = 0.0;
    bool swiped = false;
    Hand hand = Hand::Idle;
    int handFrame = 0;
};

}  // namespace Thalvor::Autopilot
