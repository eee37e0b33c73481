/*
 * Builds an oval circuit with its cars, zones and managers in a scene. Places on the circuit are
 * given as a distance along its centre line, which CentreLine turns into a point and Heading into
 * a direction, so waypoints, gates, grid and respawn point follow when the straight or radius
 * changes. The infield volumes sit at fixed coordinates instead. Build runs the steps in order and
 * passes one Track through them, in which later steps find the objects earlier ones stored.
 */
#include "episodes/corvane/content/TestTrack.h"

#include <cmath>
#include <fmt/format.h>

#include "common/SharedTreeVariables.h"
#include "common/content/SceneLayers.h"
#include "engine/audio/AudioListener.h"
#include "engine/behaviourtree/BehaviourTree.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider.h"
#include "engine/timecontrol/Timeline.h"
#include "engine/ui/Image.h"
#include "episodes/corvane/CorvaneGameManager.h"
#include "episodes/corvane/car/CarOutOfWorldRespawn.h"
#include "episodes/corvane/car/CarRespawn.h"
#include "episodes/corvane/car/CarRespawnBlackScreen.h"
#include "episodes/corvane/car/CarRespawnPosition.h"
#include "episodes/corvane/car/ChangePlayerPosition.h"
#include "episodes/corvane/car/CorvaneButtonInput.h"
#include "episodes/corvane/car/CorvaneMotionController.h"
#include "episodes/corvane/car/QD_corvaneSceneManager.h"
#include "episodes/corvane/car/ai/CarAiControl.h"
#include "episodes/corvane/car/ai/CarAiSpeedModifier.h"
#include "episodes/corvane/car/downforce/CarDownForceModifier.h"
#include "episodes/corvane/car/input/CorvaneHandController.h"
#include "episodes/corvane/car/health/SVrayHit.h"
#include "episodes/corvane/car/speedboost/CarSpeedModifier.h"
#include "episodes/corvane/car/speedboost/CarSpeedModifierBoostGauge.h"
#include "episodes/corvane/waypointsystem/WaypointCircuit.h"
#include "episodes/corvane/waypointsystem/WaypointProgressTracker.h"
#include "framework/ui/content/ReticleTemplates.h"

namespace Corvane::Content {

using Engine::Vector3;

namespace {

constexpr float Pi = Engine::Mathf::Pi;
constexpr float SlotSpacing = 12.0f;  // metres between the cars on the grid

// Where grid slot `slot` lies along the first straight; the player takes the middle one.
float Slot(int slot) { return 20.0f + SlotSpacing * static_cast<float>(slot); }

// The position is the centre of the box, so a block standing on the ground is placed at half its
// height. The layer is looked up by name, so a layer of the track's own must be added first, as
// Build does.
Engine::GameObject& Block(Engine::Scene& scene, const char* name, const Vector3& position, const Vector3& size,
                          bool trigger, const char* layer) {
    Engine::GameObject& o = scene.CreateGameObject(name);
    o.GetTransform().SetPosition(position);
    auto& box = o.AddComponent<Engine::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(trigger);
    o.SetLayer(scene.GetWorld().GetLayers().NameToLayer(layer));
    return o;
}

// A trigger volume across the circuit at `distance`, facing along it; volumes stay out of rays.
Engine::GameObject& Gate(Engine::Scene& scene, const char* name, const TestTrackTuning& tuning, float distance) {
    // The box is 4 m high with its centre 2 m up, so it starts at the ground. It reaches 3 m past
    // each edge of the track, 20 m in all for a width of 14, so a car running wide still passes
    // through it.
    Engine::GameObject& o = Block(scene, name, TestTrack::CentreLine(tuning, distance) + Vector3(0, 2, 0),
                                  Vector3(tuning.width + 6.0f, 4.0f, 3.0f), true, "Ignore Raycast");
    o.GetTransform().SetRotation(Engine::Quat::LookRotation(TestTrack::Heading(tuning, distance)));
    return o;
}

}  // namespace

// The two half circles make one full circle: a straight of 200 and a radius of 60 give 400 + 377,
// about 777 m.
float TestTrack::Length(const TestTrackTuning& t) { return 2.0f * t.straight + 2.0f * Pi * t.radius; }

// The lap is four pieces joined end to end, and d loses the length of each piece already passed.
// With a straight of 200 and a radius of 60, a distance of 488.5 loses 200 and then the arc's
// 188.5, which leaves 100: halfway down the second straight, at (-60, 0, 0).
Vector3 TestTrack::CentreLine(const TestTrackTuning& t, float distance) {
    const float half = t.straight / 2.0f, arc = Pi * t.radius;
    // Wrapping into one lap lets a caller pass a little less than zero or more than a lap, as
    // Heading does near the start.
    float d = Engine::Mathf::Repeat(distance, Length(t));
    if (d < t.straight) return Vector3(t.radius, 0, -half + d);
    d -= t.straight;
    if (d < arc) {
        const float a = d / t.radius;
        return Vector3(t.radius * std::cos(a), 0, half + t.radius * std::sin(a));
    }
    d -= arc;
    if (d < t.straight) return Vector3(-t.radius, 0, half - d);
    const float a = (d - t.straight) / t.radius;
    return Vector3(-t.radius * std::cos(a), 0, -half - t.radius * std::sin(a));
}

// Each side reaches two track widths past the centre line: 176 m in all for a radius of 60 and a
// width of 14, with the track's edge 21 m from the drop.
float TestTrack::GroundAcross(const TestTrackTuning& t) { return 2.0f * t.radius + 4.0f * t.width; }

float TestTrack::GroundAlong(const TestTrackTuning& t) { return t.straight + 2.0f * t.radius + 4.0f * t.width; }

// Takes the direction between two points half a metre either side of the place. On a straight or
// well within a half circle that chord runs parallel to the track; where the two meet it blends
// them.
Vector3 TestTrack::Heading(const TestTrackTuning& t, float distance) {
    return Engine::Vector::Normalize(CentreLine(t, distance + 0.5f) - CentreLine(t, distance - 0.5f));
}

// The order matters: the cars need the circuit, the cockpit gives its black screen to the respawn
// volumes, the managers look up components on the player's car, and the weapons, scene settings
// and enemies take the manager. A step moved up would find its handle still unset.
TestTrack::Track TestTrack::Build(Engine::Scene& scene, const TestTrackTuning& tuning) {
    Track track;
    // The layers the track's parts use.
    Common::Content::SceneLayers::Ensure(scene.GetWorld(), {"Environment", "Gaze", "SVEnvironment", "QX_Terrain"});
    BuildGround(scene, track, tuning);
    BuildCircuit(scene, track, tuning);
    BuildZones(scene, track, tuning);
    BuildRespawns(scene, track, tuning);
    BuildPlayer(scene, track, tuning);
    BuildManagers(scene, track);
    track.weapons = WeaponContent::Build(scene, *track.player.root, track.manager.Get(), tuning.weapons);
    BuildSceneSettings(track);
    BuildEnemies(scene, track, tuning);
    return track;
}

void TestTrack::BuildGround(Engine::Scene& scene, Track& track, const TestTrackTuning& tuning) {
    const float across = GroundAcross(tuning);
    Block(scene, "Ground", Vector3(0, -0.5f, 0), Vector3(across, 1, GroundAlong(tuning)), false, "Environment");
    // Barriers beyond both ends, and a pillar beside the second straight, on its outer edge.
    const float end = tuning.straight / 2.0f + tuning.radius + tuning.width;
    // With the default sizes the barriers stand 174 m out, between the track's outer edge at 167
    // and the end of the ground at 188.
    Block(scene, "Barrier North", Vector3(0, 1, end), Vector3(across, 2, 1), false, "Environment");
    Block(scene, "Barrier South", Vector3(0, 1, -end), Vector3(across, 2, 1), false, "Environment");
    // Centred 5.25 m out and 3.5 m wide, the pillar covers 3.5 to 7 m from the centre line, so on
    // a track 14 m wide its outer face is flush with the edge. These offsets do not follow the
    // width.
    track.pillar = &Block(scene, "Pillar", Vector3(-tuning.radius - 5.25f, 1, 0), Vector3(3.5f, 2, 2), false, "Environment");
}

void TestTrack::BuildCircuit(Engine::Scene& scene, Track& track, const TestTrackTuning& tuning) {
    Engine::GameObject& object = scene.CreateGameObject("Circuit");
    auto& circuit = object.AddComponent<WaypointSystem::WaypointCircuit>();
    circuit.waypointList.circuit = &circuit;
    const float length = Length(tuning);
    // A whole number of gaps near 20 m makes them all equal, including the one from the last
    // waypoint back to the first. A lap of 777 m gets 39 waypoints 19.9 m apart; one shorter than
    // 10 m would get none.
    const int count = static_cast<int>(std::round(length / 20.0f));
    for (int k = 0; k < count; ++k) {
        const float d = length * static_cast<float>(k) / static_cast<float>(count);
        Engine::GameObject& waypoint = object.CreateChild(fmt::format("Waypoint {:02}", k));
        waypoint.GetTransform().SetPositionAndRotation(CentreLine(tuning, d), Engine::Quat::LookRotation(Heading(tuning, d)));
        circuit.waypointList.items.emplace_back(&waypoint);
    }
    track.circuit = &circuit;
}

// On the first straight the player's boost and down-force zones; an enemy zone near its start and
// another on the second straight.
void TestTrack::BuildZones(Engine::Scene& scene, Track& track, const TestTrackTuning& tuning) {
    // The gates are set as shares of the straight, at 120, 160 and 50 m of 200, while the grid
    // keeps fixed distances. With 8 enemies the player starts at 68 m, already past the enemy zone
    // and 52 m short of the boost.
    track.speedZone = &Gate(scene, "Speed Zone", tuning, tuning.straight * 0.6f);
    track.speedZone->AddComponent<Car::SpeedBoost::CarSpeedModifier>();
    track.downForceZone = &Gate(scene, "Down-force Zone", tuning, tuning.straight * 0.8f);
    track.downForceZone->AddComponent<Car::DownForce::CarDownForceModifier>();
    track.enemyZoneAhead = &Gate(scene, "Enemy Zone Near In Front", tuning, tuning.straight * 0.25f);
    track.enemyZoneAhead->AddComponent<Car::Ai::CarAiSpeedModifier>().triggerPosition = Car::Ai::TriggerPosition::NearInFront;
    const float second = tuning.straight + Pi * tuning.radius + tuning.straight * 0.5f;
    track.enemyZoneBehind = &Gate(scene, "Enemy Zone Far Behind", tuning, second);
    track.enemyZoneBehind->AddComponent<Car::Ai::CarAiSpeedModifier>().triggerPosition = Car::Ai::TriggerPosition::FarBehind;
}

// The respawn point at the start; in the infield a volume for stuck cars, an obstacle to get stuck
// on, a wrong-way catch gate facing the way the circuit runs there, a teleport gate; and a catch
// volume under the whole ground.
void TestTrack::BuildRespawns(Engine::Scene& scene, Track& track, const TestTrackTuning& tuning) {
    track.respawnStart = &scene.CreateGameObject("Respawn Start");
    // Five metres into the lap is behind the grid, whose first slot is at 20 m, so a respawn does
    // not use a car's starting place.
    track.respawnStart->GetTransform().SetPositionAndRotation(CentreLine(tuning, 5.0f) + Vector3(0, 1.0f, 0),
                                                              Engine::Quat::LookRotation(Heading(tuning, 5.0f)));
    auto* start = &track.respawnStart->AddComponent<Car::CarRespawnPosition>();

    track.stuckVolume = &Block(scene, "Stuck Volume", Vector3(-20, 2, 40), Vector3(12, 4, 12), true, "Ignore Raycast");
    track.stuckVolume->AddComponent<Car::CarRespawn>().respawnPosition = start;
    track.crashBlock = &Block(scene, "Crash Block", Vector3(20, 1.5f, 40), Vector3(6, 3, 2), false, "Environment");
    track.crashBlock->AddComponent<Car::CarRespawn>().respawnPosition = start;
    track.wrongWayGate = &Block(scene, "Wrong Way Gate", Vector3(-20, 2, -40), Vector3(12, 4, 4), true, "Ignore Raycast");
    auto& wrongWay = track.wrongWayGate->AddComponent<Car::CarOutOfWorldRespawn>();
    wrongWay.respawnPosition = start;
    wrongWay.useDirection = true;
    track.teleportGate = &Block(scene, "Teleport Gate", Vector3(20, 2, -40), Vector3(8, 4, 4), true, "Ignore Raycast");
    track.teleportGate->AddComponent<Car::ChangePlayerPosition>().respawnPosition = start;
    // Three times the ground each way: a car that leaves the edge at full speed is still over it
    // when it has fallen this far.
    track.catchBelow = &Block(scene, "Catch Below", Vector3(0, -30, 0),
                              Vector3(3.0f * GroundAcross(tuning), 4, 3.0f * GroundAlong(tuning)), true, "Ignore Raycast");
    track.catchBelow->AddComponent<Car::CarOutOfWorldRespawn>().respawnPosition = start;
}

void TestTrack::BuildPlayer(Engine::Scene& scene, Track& track, const TestTrackTuning& tuning) {
    // Half the enemies start behind this slot and the rest ahead: for 8 it is slot 4, at 68 m,
    // with slots 0 to 3 behind and 5 to 8 ahead. BuildEnemies leaves the same slot free, so the
    // two must change together.
    const float at = Slot(tuning.enemies / 2);
    // BuildEnemies uses the same sum for its cars, so a change here belongs there too.
    const float height = tuning.car.wheelDrop + tuning.car.suspensionDistance + tuning.car.wheelRadius - 0.07f;
    track.player = CarContent::BuildCar(scene, "Strivane", CentreLine(tuning, at) + Vector3(0, height, 0),
                                        Engine::Quat::LookRotation(Heading(tuning, at)), tuning.car);
    CarContent::MakePlayer(track.player, tuning.boostSpeed, tuning.secondsCoolDown);
    BuildCockpit(track, tuning);
    if (!tuning.standInDriver) return;

    // The stand-in driver: one tree holds its fixed speed and no steering offset.
    Engine::GameObject& car = *track.player.root;
    // This tree has no tick, so both values stay as set here, where the trees in EnemyTrees work
    // theirs out again each time.
    auto& tree = car.AddComponent<Engine::BehaviourTree>();
    tree.AddVariable(Common::SharedTreeVariables::Speed, tuning.playerSpeed);
    tree.AddVariable(Common::SharedTreeVariables::SteerOffset, 0.0f);
    auto& tracker = CarContent::AddRouteFollower(track.player, *track.circuit);
    auto& driver = car.AddComponent<Car::Ai::CarAiControl>();
    driver.target = tracker.target;
    driver.speedBehaviorTree = &tree;
    driver.steeringBehaviorTree = &tree;
    driver.driving = tuning.playerDrives;
    track.playerDriver = &driver;
}

// The player's view rides in the car, with the HUD's boost gauge and the black screen before it.
void TestTrack::BuildCockpit(Track& track, const TestTrackTuning&) {
    // BuildSceneSettings finds the holder and the camera by these names and hangs the hands on the
    // holder, so a new name must be changed there as well.
    Engine::GameObject& head = track.player.root->CreateChild("Camera Holder").CreateChild("Main Camera");
    head.GetTransform().SetLocalPosition(Vector3(0, 0.8f, -0.3f));
    head.SetTag("MainCamera");
    head.AddComponent<Engine::Camera>();
    head.AddComponent<Engine::AudioListener>();
    Engine::GameObject& gauge = head.CreateChild("Boost Gauge");
    auto& image = gauge.AddComponent<Engine::Image>();
    image.type = Engine::ImageType::Filled;
    track.gauge = &gauge.AddComponent<Car::SpeedBoost::CarSpeedModifierBoostGauge>();
    Engine::GameObject& black = head.CreateChild("Black Screen");
    auto& screen = black.AddComponent<Engine::Image>();
    // Black, and see-through until a respawn fades it in.
    screen.color = Engine::Color{0, 0, 0, 1};
    screen.SetRendererAlpha(0.0f);
    black.AddComponent<Car::CarRespawnBlackScreen>();
    track.blackScreen = &screen;
    // The loop goes straight to the volumes, so BuildRespawns must have run. Each kind of respawn
    // component has its own field for the screen, hence the three lookups.
    for (Engine::GameObject* volume : {track.stuckVolume.Get(), track.catchBelow.Get(), track.teleportGate.Get()}) {
        if (auto* stuck = volume->GetComponent<Car::CarRespawn>()) stuck->blackScreen = &screen;
        if (auto* caught = volume->GetComponent<Car::CarOutOfWorldRespawn>()) caught->blackScreen = &screen;
        if (auto* moved = volume->GetComponent<Car::ChangePlayerPosition>()) moved->blackScreen = &screen;
    }
}

void TestTrack::BuildManagers(Engine::Scene& scene, Track& track) {
    Engine::GameObject& managers = scene.CreateGameObject("Managers");
    managers.AddComponent<Engine::Timeline>().SetGlobalClockKey("Level");
    auto& manager = managers.AddComponent<CorvaneGameManager>();
    manager.CarUserControl = track.player.root->GetComponent<Car::CarUserControl>();
    // The listener is on the camera, two levels below the car's root, so the cockpit has to exist
    // by now.
    manager.audioListener.Reset(track.player.root->GetComponentInChildren<Engine::AudioListener>(true));
    QuorvexVR::Application::UI::Content::ReticleTemplates::Build(managers).HandTo(manager);
    track.managers = &managers;
    track.manager = &manager;
}

// The scene settings on the managers: the car's steering wheel, the two hands before it and the two
// air-grab points, steering by the head turning; and the button input, its triggers and grips held.
void TestTrack::BuildSceneSettings(Track& track) {
    auto& settings = track.managers->AddComponent<Car::QD_corvaneSceneManager>();
    Engine::GameObject& car = *track.player.root;
    Engine::GameObject& holder = car.GetTransform().Find("Camera Holder")->GetGameObject();
    settings.cameraHolder = &holder;
    settings.cameraObject = &holder.GetTransform().Find("Main Camera")->GetGameObject();
    settings.cameraStyle = Car::QD_corvaneSceneManager::CameraStyle::Sitting;
    settings.steeringStyle = Car::QD_corvaneSceneManager::SteeringStyle::HeadTurning;
    Engine::GameObject& wheel = car.CreateChild("Steering Wheel");
    wheel.GetTransform().SetLocalPosition(Vector3(-0.35f, 0.45f, 0.2f));
    settings.steeringWheel = &wheel;
    const char* parts[] = {"Left Hand", "Right Hand", "Air Grab A", "Air Grab B"};
    Engine::GameObject* made[4] = {};
    // Even parts go to the left and odd ones to the right, so each air-grab point starts at the
    // same place as the hand on its side.
    for (int i = 0; i < 4; ++i) {
        made[i] = &holder.CreateChild(parts[i]);
        made[i]->GetTransform().SetLocalPosition(Vector3(i % 2 == 0 ? -0.2f : 0.2f, 0.3f, 0.4f));
    }
    settings.leftHandController = made[0];
    settings.rightHandController = made[1];
    // The hands get their controller components here, before the button input below looks them up.
    BuildHands(track, *made[0], *made[1]);
    settings.airGrabObjects = {made[2], made[3]};
    settings.wheelDisengaged = &holder.CreateChild("Wheel Disengaged");
    track.manager->qdCorvaneSceneManager = &settings;
    // The button channels on an object of their own beside the managers.
    Engine::GameObject& buttons = track.managers->CreateChild("Button Input");
    auto& input = buttons.AddComponent<Car::CorvaneButtonInput>();
    input.corvaneGameManager = track.manager.Get();
    input.GripLeftInteractionStyle = input.GripRightInteractionStyle = Car::CorvaneButtonInput::InteractionStyle::HoldAndRelease;
    input.TriggerRightInteractionStyle = input.TriggerLeftInteractionStyle = Car::CorvaneButtonInput::InteractionStyle::HoldAndRelease;
    track.manager->buttonInputController = &buttons;
    settings.handInputSettings = &buttons;
    input.leftHandController = made[0]->GetComponent<Car::Input::CorvaneHandController>();
    input.rightHandController = made[1]->GetComponent<Car::Input::CorvaneHandController>();
    // The other half of the link BuildManagers made from the manager to the car's user control; a
    // car without that component is passed over.
    if (auto* driver = car.GetComponent<Car::CarUserControl>()) driver->CorvaneGameManager = track.manager;
}

// The two hands follow their controllers (the hand without one mirrors the other), and a model of
// the controller in the player's right hand follows it.
void TestTrack::BuildHands(Track& track, Engine::GameObject& left, Engine::GameObject& right) {
    left.AddComponent<Car::Input::CorvaneHandController>().activeHand = Car::Input::CorvaneHandController::Hand::Left;
    right.AddComponent<Car::Input::CorvaneHandController>().activeHand = Car::Input::CorvaneHandController::Hand::Right;
    Engine::GameObject& model = left.GetTransform().Parent()->GetGameObject().CreateChild("Controller Model");
    track.controllerModel = &model.AddComponent<Car::CorvaneMotionController>();
}

// The enemies on the first straight behind and ahead of the player, 12 m apart, to either side of
// the centre line by turns.
void TestTrack::BuildEnemies(Engine::Scene& scene, Track& track, const TestTrackTuning& tuning) {
    // A copy, so the enemies' top speed stays out of the tuning the player's car is built from.
    CarTuning car = tuning.car;
    car.topspeed = static_cast<float>(tuning.enemy.topSpeed);
    const float height = car.wheelDrop + car.suspensionDistance + car.wheelRadius - 0.07f;
    for (int k = 0; k < tuning.enemies; ++k) {
        // From half the count on, the enemies move up one slot to leave the player's free: of 8,
        // the fourth stands at 56 m and the fifth at 80, with the player between them at 68.
        const float at = Slot(k + (k >= tuning.enemies / 2 ? 1 : 0));
        const Vector3 heading = Heading(tuning, at);
        // Up crossed with the heading points to the right of travel. The first straight runs along
        // +z, so right is +x there: with a radius of 60, even k stands at x = 63 and odd k at 57.
        const Vector3 right = Engine::Vector::Cross(Vector3(0, 1, 0), heading);
        const Vector3 place = CentreLine(tuning, at) + right * (k % 2 == 0 ? 3.0f : -3.0f) + Vector3(0, height, 0);
        CarContent::CarParts parts =
            CarContent::BuildCar(scene, fmt::format("Enemy Car {}", k + 1), place, Engine::Quat::LookRotation(heading), car);
        CarContent::EnemyParts enemy = CarContent::MakeEnemy(parts, *track.circuit, tuning.enemy, track.player.root.Get());
        enemy.driver->driving = tuning.enemiesDrive;
        enemy.car.root->GetComponent<Car::Health::SVrayHit>()->corvaneGameManager = track.manager;
        // The manager's list has its own size. Enemies beyond it are still built and kept in the
        // track, but the manager does not list them.
        if (k < static_cast<int>(track.manager->carAiControls.size())) track.manager->carAiControls[static_cast<std::size_t>(k)] = enemy.driver;
        track.enemies.push_back(enemy);
    }
}

}  // namespace Corvane::Content
