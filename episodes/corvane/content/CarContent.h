#pragma once
// Cars built by code: the body on four wheels with the car model (every car), the enemy's driver with
// its waypoint tracker, behaviour trees, sensors, speed-zone table, wheel visuals, tyre marks and gun,
// and the player car's own parts (its tag, driving component, health, boost and down-force properties).
#include <array>
#include <string>

#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace Engine {
class GameObject;
class Scene;
class WheelCollider;
}  // namespace Engine

namespace Corvane::Car {
class CarController;
}
namespace Corvane::Car::Ai {
class CarAiControl;
}
namespace Corvane::WaypointSystem {
class WaypointCircuit;
class WaypointProgressTracker;
}  // namespace Corvane::WaypointSystem

namespace Corvane::Content {

struct CarTuning {
    float mass = 1200.0f;
    Engine::Vector3 bodySize{1.8f, 0.5f, 4.2f};
    float halfTrack = 0.8f;
    float halfBase = 1.4f;
    float wheelDrop = 0.35f;  // wheel mounts below the body's centre
    float wheelRadius = 0.36f;
    float suspensionDistance = 0.25f;
    float spring = 40000.0f;
    float damper = 4500.0f;
    float fullTorqueOverAllWheels = 2400.0f;
    float topspeed = 200.0f;
    float maximumSteerAngle = 25.0f;
    float steerHelper = 0.644f;
    float tractionControl = 0.5f;
    float reverseTorque = 500.0f;
    float downforce = 100.0f;
    float slipLimit = 0.3f;
    float brakeTorque = 800.0f;
    float smoothSpeedDuration = 1.0f;
    Engine::Vector3 centreOfMassOffset{0.0f, -0.45f, 0.0f};
};

// What the enemy trees aim for, in mph and metres.
struct EnemyTuning {
    float baseSpeed = 45.0f;
    float catchUp = 12.0f;    // added while the player is far ahead
    float holdBack = 12.0f;   // taken off while the player is far behind
    float bandDistance = 60.0f;
    float steerAway = 0.15f;  // steering offset away from a side that a ray finds blocked
    int topSpeed = 120;       // in every speed zone of its table
};

class CarContent {
public:
    struct CarParts {
        Engine::Handle<Engine::GameObject> root;
        Engine::Handle<Corvane::Car::CarController> controller;
        std::array<Engine::Handle<Engine::WheelCollider>, 4> wheels;
    };
    struct EnemyParts {
        CarParts car;
        Engine::Handle<Corvane::Car::Ai::CarAiControl> driver;
        Engine::Handle<WaypointSystem::WaypointProgressTracker> tracker;
        Engine::Handle<Engine::GameObject> sensors;  // the steering tree and the ray caster
        Engine::Handle<Engine::GameObject> gun;      // aims at the player
    };

    // A car body with its timeline (on the level clock), four wheels and the car model.
    static CarParts BuildCar(Engine::Scene& scene, const std::string& name, const Engine::Vector3& position,
                        const Engine::Quaternion& rotation, const CarTuning& tuning);
    // The driver and everything it reads, on a built car, following `circuit`.
    static EnemyParts MakeEnemy(CarParts car, WaypointSystem::WaypointCircuit& circuit, const EnemyTuning& tuning,
                           Engine::GameObject* player);
    // The tracker that moves the car's target point along `circuit`, with that point.
    static WaypointSystem::WaypointProgressTracker& AddRouteFollower(CarParts& car, WaypointSystem::WaypointCircuit& circuit);
    // Tags the car "Player" and gives it its driving component and its zone and boost values.
    static void MakePlayer(CarParts& car, int boostSpeed, int secondsCoolDown);

private:
    static void BuildWheels(CarParts& car, const CarTuning& tuning);
    static void AddWheelVisuals(CarParts& car);
    static void AddSpeedZoneTable(CarParts& car, const EnemyTuning& tuning);
};

}  // namespace Corvane::Content
