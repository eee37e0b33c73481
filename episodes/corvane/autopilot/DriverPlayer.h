#pragma once
// How the autopilot drives the car level: as a player steering by turning the head, with one
// controller. It follows the circuit's line a little ahead of the car; when an enemy car is near
// ahead it looks at it, leading it by its movement, which steers the car after it to ram it and
// turns the machine gun on it, and holds the touchpad down to fire while its gaze is on the car. On
// a long straight with the boost gauge full it swipes down the touchpad for a boost. It sees the
// cars' places and the gauge as a player does. It draws how eager it is to hunt.
//
// In a scene without the player's car it leaves the frame alone.
#include <cstdint>
#include <vector>

#include "common/autopilot/EpisodePlayer.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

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

// Boosts swiped, enemy cars steered at (hunts), presses of the fire control on one (shots), frames
// steered while driving.
struct DriverTally { int boosts = 0, hunts = 0, shots = 0, steeredFrames = 0; };

class DriverPlayer final : public Common::Autopilot::EpisodePlayer<DriverTally> {
public:
    explicit DriverPlayer(std::uint64_t seed);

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
    void Firing(const Seen* prey, const Engine::Vector3& at, const Engine::Vector3& forward);
    void Boosting(double time, const Engine::Vector3& forward);
    bool Play(const Engine::World& world, double time, double deltaTime) override;

    Engine::Handle<Car::CarUserControl> driver;
    Engine::Handle<Car::CarController> car;
    Engine::Handle<WaypointSystem::WaypointCircuit> circuit;
    Engine::Handle<Car::SpeedBoost::CarSpeedModifierBoostGauge> gauge;
    std::vector<Seen> seen, last;
    std::vector<Engine::GameObject*> tagged;
    std::vector<Car::Ai::CarAiControl*> drivers;
    Engine::Handle<Car::Ai::CarAiControl> hunted;
    float progress = 0.0f;
    bool placed = false;
    Engine::Vector3 lastPosition{0.0f};
    // How far ahead of its heading it still hunts, this run.
    float huntDegrees = 0.0f;
    bool firing = false;
    int swipeFrame = -1;
    double nextBoost = 0.0;
};

}  // namespace Corvane::Autopilot
