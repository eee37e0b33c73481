#pragma once
// How the autopilot drives the car level: as a player steering by turning the head, with one
// controller. It follows the circuit's line a little ahead of the car; when an enemy car is near
// ahead it looks at it, leading it by its movement, which steers the car after it to ram it and
// turns the machine gun on it, and holds the touchpad down to fire while its gaze is on the car. On
// a long straight with the boost gauge full it swipes down the touchpad for a boost. It sees the cars' places and the gauge as a
// player does, and turns the head no faster than a player would. Its choices (how eager it is to
// hunt) come from a stream of its own seeded by the run's seed, so a run repeats for its seed. It
// writes nothing to the log.
//
// In a scene without the player's car it leaves the frame alone.
#include <cstdint>
#include <vector>

#include "common/autopilot/ScenePlayer.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"
#include "engine/math/RandomStream.h"

namespace Engine {
class GameObject;
}

namespace Corvane::Car {
class CarController;
class CarUserControl;
}  // namespace Corvane::Car
namespace Corvane::Car::Ai {
class CarAiControl;
}
namespace Corvane::Car::SpeedBoost {
class CarSpeedModifierBoostGauge;
}
namespace Corvane::WaypointSystem {
class WaypointCircuit;
}

namespace Corvane::Autopilot {

class DriverPlayer final : public Common::Autopilot::ScenePlayer {
public:
    static constexpr const char* SceneName = "Corvane";
    // Enemy cars nearer than this ahead are hunted, within this angle of the car's heading.
    static constexpr float HuntDistance = 90.0f;
    static constexpr float HuntDegrees = 30.0f;
    // Head turning speed, degrees per second, and the furthest it turns either way.
    static constexpr float HeadDegreesPerSecond = 300.0f;
    static constexpr float HeadMostDegrees = 80.0f;
    // It fires at an enemy car nearer than this whose body the gaze is on, with this much to spare
    // either side (a share of the angle the car's half-width covers).
    static constexpr float FireDistance = 150.0f;
    static constexpr float AimShare = 0.7f;

    explicit DriverPlayer(std::uint64_t seed);

    const Common::Autopilot::Target* Choose(const Common::Autopilot::PlayView&) override { return nullptr; }
    double PatienceSeconds() const override { return 300.0; }
    bool Steer(const Engine::World& world, double time, double deltaTime, Engine::InputFrame& frame) override;

    struct Tally {
        int boosts = 0;
        int hunts = 0;        // enemy cars steered at
        int shots = 0;        // presses of the fire control on an enemy car
        int steeredFrames = 0;
    };
    const Tally& GetTally() const { return tally; }

private:
    struct Seen {
        Engine::Handle<Car::Ai::CarAiControl> enemy;
        Engine::Vector3 position{0.0f};
    };

    bool Find(const Engine::World& world);
    void See(const Engine::World& world);
    float Progress(const Engine::Vector3& at);
    Engine::Vector3 RouteAt(float distance) const;
    const Seen* Prey(const Engine::Vector3& at, const Engine::Vector3& forward);
    Engine::Vector3 Lead(const Seen& prey, const Engine::Vector3& at, const Engine::Vector3& forward, float speed) const;
    float SteeringTowards(const Engine::Vector3& goal) const;
    void Firing(const Seen* prey, const Engine::Vector3& at, const Engine::Vector3& forward, Engine::InputFrame& frame);
    void Boosting(double time, const Engine::Vector3& forward, Engine::InputFrame& frame);

    Engine::RandomStream random;
    Engine::Handle<Car::CarUserControl> driver;
    Engine::Handle<Car::CarController> car;
    Engine::Handle<Engine::GameObject> head;
    Engine::Handle<WaypointSystem::WaypointCircuit> circuit;
    Engine::Handle<Car::SpeedBoost::CarSpeedModifierBoostGauge> gauge;
    std::vector<Seen> seen, last;
    std::vector<Engine::GameObject*> tagged;
    std::vector<Car::Ai::CarAiControl*> drivers;
    Engine::Handle<Car::Ai::CarAiControl> hunted;
    float progress = 0.0f;
    bool placed = false;
    Engine::Vector3 lastPosition{0.0f};
    float yaw = 0.0f;  // the head's, degrees
    // How far ahead of its heading it still hunts, this run.
    float huntDegrees = HuntDegrees;
    bool firing = false;
    int swipeFrame = -1;
    double nextBoost = 0.0;
    Tally tally;
};

}  // namespace Corvane::Autopilot
