/*
 * Assembles a car in two stages: first the shared body, wheels and controller, then an enemy's or
 * the player's equipment on top. CarParts carries handles between the stages, so the later steps
 * need a car whose root and controller are already filled in. In the first stage the wheels come
 * before the controller, which takes their colliders, and the drawn wheels come last because their
 * scrolling reads the controller's speed. The enemy stage joins two trees, a route tracker and its
 * target in one driver component.
 */
#include "episodes/corvane/content/CarContent.h"

#include <memory>

#include "common/LocatePlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/timecontrol/Timeline.h"
#include "framework/blocks/ObjectHealth.h"
#include "episodes/corvane/NavRayCaster.h"
#include "episodes/corvane/RotateTowardsTarget.h"
#include "episodes/corvane/WheelTracks.h"
#include "episodes/corvane/car/CarController.h"
#include "episodes/corvane/car/CarUserControl.h"
#include "episodes/corvane/car/ai/CarAiControl.h"
#include "episodes/corvane/car/ai/CarAiSpeedModifierProperties.h"
#include "episodes/corvane/car/health/SVrayHit.h"
#include "episodes/corvane/car/downforce/CarDownForceModifierProperties.h"
#include "episodes/corvane/car/speedboost/CarSpeedModifierProperties.h"
#include "episodes/corvane/car/wheels/WheelRotation.h"
#include "episodes/corvane/content/EnemyTrees.h"
#include "episodes/corvane/waypointsystem/WaypointCircuit.h"
#include "episodes/corvane/waypointsystem/WaypointProgressTracker.h"

namespace Corvane::Content {

using Engine::Vector3;

namespace {

// Index order shared with the mount positions and the controller's wheel array: front pair first,
// left before right.
constexpr const char* WheelNames[4] = {"Wheel Front Left", "Wheel Front Right", "Wheel Rear Left", "Wheel Rear Right"};

}  // namespace

CarContent::CarParts CarContent::BuildCar(Engine::Scene& scene, const std::string& name, const Vector3& position,
                                          const Engine::Quaternion& rotation, const CarTuning& tuning) {
    CarParts car;
    Engine::GameObject& root = scene.CreateGameObject(name);
    root.GetTransform().SetPositionAndRotation(position, rotation);
    // The car follows the level clock: pause and slow motion reach its physics.
    root.AddComponent<Engine::Timeline>().SetGlobalClockKey("Level");
    root.AddComponent<Engine::Rigidbody>().SetMass(tuning.mass);
    root.AddComponent<Engine::BoxCollider>().SetSize(tuning.bodySize);
    // Set before BuildWheels, which hangs the mounts under this root.
    car.root = &root;
    BuildWheels(car, tuning);

    auto& controller = root.AddComponent<Car::CarController>();
    controller.fullTorqueOverAllWheels = tuning.fullTorqueOverAllWheels;
    controller.topspeed = tuning.topspeed;
    controller.carDriveType = Car::CarDriveType::FourWheelDrive;
    for (int i = 0; i < 4; ++i) controller.wheelColliders[i] = car.wheels[i];
    controller.centreOfMassOffset = tuning.centreOfMassOffset;
    controller.maximumSteerAngle = tuning.maximumSteerAngle;
    controller.steerHelper = tuning.steerHelper;
    controller.tractionControl = tuning.tractionControl;
    controller.reverseTorque = tuning.reverseTorque;
    controller.downforce = tuning.downforce;
    controller.slipLimit = tuning.slipLimit;
    controller.brakeTorque = tuning.brakeTorque;
    controller.smoothSpeedDuration = tuning.smoothSpeedDuration;
    // AddWheelVisuals hands this to each wheel's rotation, so it has to be set first.
    car.controller = &controller;
    AddWheelVisuals(car);
    return car;
}

void CarContent::BuildWheels(CarParts& car, const CarTuning& tuning) {
    // x runs across the car, z along it with the front positive, and y is lowered by the drop.
    // With the default tuning the front left mount is at (-0.8, -0.35, 1.4) and the rear right one
    // at (0.8, -0.35, -1.4).
    const Vector3 mounts[4] = {{-tuning.halfTrack, -tuning.wheelDrop, tuning.halfBase},
                               {tuning.halfTrack, -tuning.wheelDrop, tuning.halfBase},
                               {-tuning.halfTrack, -tuning.wheelDrop, -tuning.halfBase},
                               {tuning.halfTrack, -tuning.wheelDrop, -tuning.halfBase}};
    for (int i = 0; i < 4; ++i) {
        Engine::GameObject& mount = car.root->CreateChild(WheelNames[i]);
        mount.GetTransform().SetLocalPosition(mounts[i]);
        auto& wheel = mount.AddComponent<Engine::WheelCollider>();
        wheel.radius = tuning.wheelRadius;
        wheel.suspensionDistance = tuning.suspensionDistance;
        wheel.suspensionSpring = {tuning.spring, tuning.damper};
        car.wheels[i] = &wheel;
    }
}

// A drawn wheel under each mount, its tread texture scrolled with the car's speed, and tyre marks
// behind the rear wheels.
void CarContent::AddWheelVisuals(CarParts& car) {
    auto tread = std::make_shared<Engine::Material>("Tread");
    auto rim = std::make_shared<Engine::Material>("Rim");
    auto marks = std::make_shared<Engine::Material>("Skid Marks");
    for (int i = 0; i < 4; ++i) {
        Engine::GameObject& mount = car.wheels[i]->GetGameObject();
        Engine::GameObject& drawn = mount.CreateChild("Tyre");
        // The tread goes second because WheelRotation scrolls index 1 by default; swapping the two
        // would scroll the rim.
        drawn.AddComponent<Engine::MeshRenderer>().SetSharedMaterials({rim, tread});
        auto& rotation = drawn.AddComponent<Car::Wheels::WheelRotation>();
        rotation.carController = car.controller;
        // Only y scrolls: at a steady 40 mph each second adds 0.05 * 40 = 2 to the offset.
        rotation.scrollSpeed = Engine::Vector2(0.0f, 0.05f);
        if (i >= 2) mount.AddComponent<WheelTracks>().SkidMaterial = marks;
    }
}

// The parts come in by value, but they are handles, so the copy kept in the result still refers to
// the caller's car. The trees and the tracker are made before the driver, which is given both
// trees and the tracker's target.
CarContent::EnemyParts CarContent::MakeEnemy(CarParts car, WaypointSystem::WaypointCircuit& circuit,
                                             const EnemyTuning& tuning, Engine::GameObject* player) {
    EnemyParts enemy;
    enemy.car = car;
    Engine::GameObject& root = *car.root;
    root.SetTag("Enemy");
    // Ten gun hits or one ram at full damage take it out.
    root.AddComponent<QuorvexVR::Application::Game::ObjectHealth>().totalHealth = 70;
    root.AddComponent<Car::Health::SVrayHit>();
    Engine::BehaviourTree& speedTree = EnemyTrees::AddSpeedTree(root, tuning);
    root.AddComponent<Common::LocatePlayer>();

    // The sensors sit two levels below the root, at the front, facing forward.
    Engine::GameObject& body = root.CreateChild("Body");
    enemy.sensors = &body.CreateChild("Sensors");
    enemy.sensors->GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, 2.0f));
    Engine::BehaviourTree& steeringTree = EnemyTrees::AddSteeringTree(*enemy.sensors, tuning);
    enemy.sensors->AddComponent<NavRayCaster>();

    enemy.tracker = &AddRouteFollower(car, circuit);
    auto& driver = root.AddComponent<Car::Ai::CarAiControl>();
    driver.speedBehaviorTree = &speedTree;
    driver.steeringBehaviorTree = &steeringTree;
    driver.target = enemy.tracker->target;
    enemy.driver = &driver;
    AddSpeedZoneTable(enemy.car, tuning);

    enemy.gun = &root.CreateChild("Gun");
    enemy.gun->GetTransform().SetLocalPosition(Vector3(0.0f, 0.6f, 0.0f));
    auto& aim = enemy.gun->AddComponent<RotateTowardsTarget>();
    aim.targetObject = player;
    aim.axis = RotateTowardsTarget::Axis::y;
    aim.timeToTarget = 1.0f;
    // Done last so that the wheels, body, sensors and gun made before it are covered; a child
    // added later would not be. The waypoint target is not under this root and keeps its own
    // layer.
    root.SetLayerRecursively(root.GetWorld().GetLayers().NameToLayer("QX_Terrain"));
    return enemy;
}

WaypointSystem::WaypointProgressTracker& CarContent::AddRouteFollower(CarParts& car, WaypointSystem::WaypointCircuit& circuit) {
    // A scene object of its own, not a child: under the car's root it would be carried along by
    // the car it is meant to lead. The car's name in front tells the targets of differently named
    // cars apart.
    Engine::GameObject& target = car.root->GetScene().CreateGameObject(car.root->Name() + " Waypoint Target");
    auto& tracker = car.root->AddComponent<WaypointSystem::WaypointProgressTracker>();
    tracker.circuit = &circuit;
    tracker.target = &target;
    return tracker;
}

// The same torque and top speed in every zone, so a zone brings an enemy back to its own values.
void CarContent::AddSpeedZoneTable(CarParts& car, const EnemyTuning& tuning) {
    auto& table = car.root->AddComponent<Car::Ai::CarAiSpeedModifierProperties>();
    // Torque comes from the controller but top speed from the enemy tuning, which is separate from
    // the car's own: with both defaults each zone holds 2400 and 120, while the car itself is
    // built with 200.
    const Car::Ai::CarAiSpeedModifierProperties::TargetValueData values{
        static_cast<int>(car.controller->fullTorqueOverAllWheels), tuning.topSpeed};
    table.locationData = {values, values, values, values, values, values};
}

void CarContent::MakePlayer(CarParts& car, int boostSpeed, int secondsCoolDown) {
    car.root->SetTag("Player");
    car.root->AddComponent<Car::CarUserControl>();
    // CorvaneScene sets the low-health mark at 250, a quarter of this total, so a change here
    // shifts when the gauge starts to blink.
    car.root->AddComponent<QuorvexVR::Application::Game::ObjectHealth>().totalHealth = 1000;
    auto& speed = car.root->AddComponent<Car::SpeedBoost::CarSpeedModifierProperties>();
    speed.SetBoostSpeed(boostSpeed);
    speed.SetSecondsCoolDown(secondsCoolDown);
    auto& downForce = car.root->AddComponent<Car::DownForce::CarDownForceModifierProperties>();
    downForce.targetValueData.downForce = 300;
    downForce.targetValueData.seconds = 3;
}

}  // namespace Corvane::Content
