#pragma once
// How the autopilot plays the underwater level: as a player with one controller, by looking at the
// scene. It keeps its head on the way on through the tunnel (the next point of the path ahead, roll
// level so the rig never turns), swings its gaze wide of rocks in the way (the trident would break
// them, which costs points), and while the boss shows a lit weak point dashes with a tap on the
// straights whenever a dash may start; with none lit it lets the boss draw away, since the boss turns
// to fight again only once it has room. It looks at a lit dash target on the boss within reach until
// the lock-on holds and dashes at it, and once the finale's prompt shows swipes up on the pad. Its
// gaze and its hand keep off the pause button. Its pauses between dashes come from a stream of its
// own seeded by the run's seed, so a run repeats for its seed. It writes nothing to the log.
//
// In a scene without the swimmer (a bare level of the same name) it leaves the controller alone.
#include <cstdint>
#include <vector>

#include "common/autopilot/ScenePlayer.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/math/RandomStream.h"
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

class SwimmerPlayer final : public Common::Autopilot::ScenePlayer {
public:
    static constexpr const char* SceneName = "Thalvor";
    // A dash target this near (and in front) is gone for; a rock this near and this close to the way
    // on is steered round by this much.
    static constexpr float TargetReach = 190.0f;
    static constexpr float RockLookAhead = 120.0f;
    static constexpr float RockClearance = 14.0f;
    // Degrees round the pause button's direction that the gaze keeps clear of.
    static constexpr float PauseButtonCone = 12.0f;
    // Degrees the hand points above the gaze.
    static constexpr float HandAboveGaze = 30.0f;
    // The head turns at most this fast, degrees per second.
    static constexpr float HeadSpeed = 240.0f;

    explicit SwimmerPlayer(std::uint64_t seed);

    const Common::Autopilot::Target* Choose(const Common::Autopilot::PlayView&) override { return nullptr; }
    double PatienceSeconds() const override { return 600.0; }
    bool Steer(const Engine::World& world, double time, double deltaTime, Engine::InputFrame& frame) override;

    struct Tally {
        int dashes = 0;
        int lockOns = 0;
        int swipes = 0;
        int rocksAvoided = 0;
    };
    const Tally& GetTally() const { return tally; }

private:
    enum class Hand { Idle, Tap, Swipe };

    bool FindSwimmer(const Engine::World& world);
    Engine::Vector3 WayOn(const Engine::World& world, const Engine::Vector3& from, const Engine::Vector3& ahead);
    bool AnyLitTarget(const Engine::World& world);
    Engine::GameObject* DashTargetInReach(const Engine::World& world);
    void Decide(const Engine::World& world, double time, const Engine::Vector3& lookingAt);
    void StepHand(Engine::InputFrame& frame);
    // `look`, or the nearest point at its distance whose direction from the eye keeps out of the
    // pause button's cone: resting on the button would pause the game.
    Engine::Vector3 OffPauseButton(const Engine::Vector3& eye, const Engine::Vector3& look) const;

    Engine::RandomStream random;
    Tally tally;
    TunnelCourse course;
    Engine::Handle<Player::PlayerControl> swimmer;
    Engine::Handle<Prototype::OutroShockwave> finale;
    Engine::Handle<Engine::GameObject> lockingOn;
    Engine::Handle<Engine::GameObject> avoiding;
    Engine::Handle<Engine::GameObject> pauseButton;
    // What the look-ups found, kept for their room.
    std::vector<Environment::BreakableRock*> rocks;
    std::vector<Boss::DashTarget*> targets;
    double nextDashAt = 0.0;
    bool swiped = false;
    Hand hand = Hand::Idle;
    int handFrame = 0;
};

}  // namespace Thalvor::Autopilot
