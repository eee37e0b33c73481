/*
 * Assembles the flying enemies in code and checks the result. Build separates the drones'
 * collision layers, makes the drone template and the two pools, and hands the pools to the
 * gameplay manager, so that manager, the gameplay object and the game manager must already be in
 * the level. The swarm manager gets its groups from BuildGroups; they share one steering setup
 * from Flying and are given circling bodies as targets. Validate reads the same pools and groups
 * back from the finished level and appends a line for each broken rule, changing nothing in the
 * level.
 */
#include "episodes/halvek/content/DroneContent.h"

#include <memory>

#include <fmt/format.h>

#include "common/Rotator.h"
#include "common/content/SceneLayers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/halvek/DroneMovement.h"
#include "episodes/halvek/DroneSwarmManager.h"
#include "episodes/halvek/EnemyHealth.h"
#include "episodes/halvek/HalvekGameManager.h"
#include "episodes/halvek/HalvekEnemy.h"
#include "episodes/halvek/HalvekGameplayManager.h"
#include "episodes/halvek/ShotController.h"
#include "episodes/halvek/SwarmController.h"
#include "episodes/halvek/content/GazeContent.h"
#include "episodes/halvek/content/PoolContent.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"

namespace Halvek::Content {

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Pool = QuorvexVR::Application::Pools::Pool;
using PoolMember = QuorvexVR::Application::Pools::PoolMember;

// Switched off before its components go on, so the template stays a pattern for the pool and does
// not run as a controller itself. The controller is given the pool member of its own object.
GameObject& ControllerTemplate(GameObject& parent) {
    GameObject& object = parent.CreateChild("Swarm Controller");
    object.SetActive(false);
    auto& member = object.AddComponent<PoolMember>();
    object.AddComponent<SwarmController>().poolMember.Reset(&member);
    return object;
}

// What a group chases: a body on an arm turning about a point ahead of the player, so the flock
// sweeps across the view.
GameObject& CirclingTarget(Engine::Scene& scene, const char* name, const Vector3& centre, float radius,
                           float degreesPerSecond) {
    // Only the pivot turns; the target is its child, set off by the radius, and is carried round.
    // At 25 degrees a second a full circle takes 14.4 seconds, and a negative rate circles the
    // other way. The pivot runs on the level clock, the same one the drones use, so target and
    // flock keep the same time.
    GameObject& pivot = scene.CreateGameObject(std::string(name) + " Pivot");
    pivot.GetTransform().SetPosition(centre);
    pivot.AddComponent<Engine::Timeline>().SetGlobalClockKey(HalvekScene::LevelClock);
    pivot.AddComponent<Common::Rotator>().yRotation = degreesPerSecond;
    GameObject& target = pivot.CreateChild(name);
    target.GetTransform().SetLocalPosition(Vector3(radius, 0.0f, 0.0f));
    // A group's target must have a rigid body, which Validate checks. Being kinematic and free of
    // gravity, it follows the pivot instead of falling or being pushed out of its circle.
    auto& body = target.AddComponent<Engine::Rigidbody>();
    body.SetUseGravity(false);
    body.SetIsKinematic(true);
    return target;
}

// The point faces the world origin: from (-7, 3, 15) it looks along (7, -3, -15). A position at
// the origin itself would leave no direction to look along.
GameObject& SpawnPoint(Engine::Scene& scene, const char* name, const Vector3& position) {
    GameObject& point = scene.CreateGameObject(name);
    point.GetTransform().SetPosition(position);
    point.GetTransform().SetRotation(Engine::Quat::LookRotation(-position));
    return point;
}

// Target and spawn point refer to live scene objects, while the movement settings are copied in,
// so changing one group's steering later leaves the other groups alone.
std::shared_ptr<GroupConfiguration> Group(const char* id, FlockState state, GameObject& target, GameObject& spawnPoint,
                                          int count, float delay, const MovementConfiguration& movement) {
    auto group = std::make_shared<GroupConfiguration>();
    group->GroupID = id;
    group->InitState = state;
    group->Target.Reset(&target);
    group->SpawnPoint.Reset(&spawnPoint);
    group->InitialGroupCount = count;
    group->SpawnDelay = delay;
    group->MovementConfig = movement;
    return group;
}

// The front target's depth runs from 5 to 13 and the high one's from 8 to 14, turning in opposite
// senses. The spawn points lie at 15 and 16, beyond both circles, so drones appear behind what
// they chase. The groups start with 5 + 5 + 4 = 14 drones, well within the pool of 40; keep that
// in mind when raising a count.
void BuildGroups(Engine::Scene& scene, DroneSwarmManager& swarm, std::uint32_t avoidMask) {
    GameObject& front = CirclingTarget(scene, "Flock Target Front", Vector3(0.0f, 2.5f, 9.0f), 4.0f, 25.0f);
    GameObject& high = CirclingTarget(scene, "Flock Target High", Vector3(0.0f, 4.0f, 11.0f), 3.0f, -35.0f);
    GameObject& left = SpawnPoint(scene, "Drone Spawn Left", Vector3(-7.0f, 3.0f, 15.0f));
    GameObject& right = SpawnPoint(scene, "Drone Spawn Right", Vector3(7.0f, 3.0f, 15.0f));
    GameObject& top = SpawnPoint(scene, "Drone Spawn Top", Vector3(0.0f, 6.0f, 16.0f));
    const MovementConfiguration movement = DroneContent::Flying(avoidMask);
    auto frontFlock = Group("Front Flock", FlockState::FollowFlock, front, left, 5, 0.4f, movement);
    // The left point appears twice on purpose: as the group's plain SpawnPoint and again in this
    // list, which holds both sides.
    frontFlock->RandomSpawnPoints = {Engine::Ref<GameObject>(&left), Engine::Ref<GameObject>(&right)};
    swarm.definedGroups.push_back(frontFlock);
    swarm.definedGroups.push_back(Group("High Flock", FlockState::FollowFlock, high, top, 5, 0.4f, movement));
    swarm.definedGroups.push_back(Group("Scatter Swarm", FlockState::Scatter, front, top, 4, 0.3f, movement));
}

}  // namespace

// Validate runs the Faults check of these settings for each group, so a value changed here that
// breaks one of its rules is reported once per group.
MovementConfiguration DroneContent::Flying(std::uint32_t avoidMask) {
    MovementConfiguration config;
    BasicMovement& basic = config.BasicMovement;
    basic.MaxVelocity = 3.0f;
    basic.MaxAcceluration = 4.0f;
    basic.TargetRadius = 1.0f;
    basic.SlowRadius = 4.0f;
    basic.TimeToTarget = 0.5f;
    basic.TurnSpeed = 4.0f;
    basic.TurnSmoothing = true;
    basic.SmoothingSamples = 5;
    basic.maxPrediction = 1.0f;
    basic.canRandomizeMovement = false;
    basic.RandomSeparation = 0.05f;
    basic.RandomMovementFrameActivation = 25;
    basic.RandomPointDistance = 3.0f;
    FlockingCharacteristics& flocking = config.FlockingChar;
    flocking.CohesionWeight = 1.0f;
    flocking.SeparationWeight = 2.0f;
    flocking.VelocityMatchWeight = 0.5f;
    flocking.FacingCosine = 120.0f;
    flocking.MaxSeparationAcceleration = 0.0f;
    // Above two drones' radii, so separation always pushes apart.
    flocking.MaxSeparationDistance = 1.5f;
    CollisionAvoidance& avoidance = config.CollisionAvoidance;
    avoidance.ForwardAvoidanceDistance = 1.5f;
    avoidance.MaxAvoidanceAcceleration = 2.0f;
    avoidance.AvoidTargetRadius = 0.5f;
    avoidance.WallAvoidanceDistance = 1.0f;
    // Build passes the environment layer alone, so the forward ray turns drones away from scenery,
    // while their distance from each other is left to the separation settings above.
    avoidance.AvoidMask = avoidMask;
    return config;
}

// Each drone has two spheres on two layers, the hit volume and the steering sphere, so three
// pairings have to be switched off. Leaving one out brings its tests back: 40 hit volumes alone
// can form 40 * 39 / 2 = 780 pairs. Ignoring the steering layer against itself also applies to
// whatever else is put on that layer.
int DroneContent::SetUpLayers(Engine::Scene& scene) {
    const int drones = Common::Content::SceneLayers::Ensure(scene.GetWorld(), DroneLayer);
    constexpr int steering = HalvekScene::IgnoreRaycastLayer;
    Engine::Physics::IgnoreLayerCollision(drones, drones, true, scene);
    Engine::Physics::IgnoreLayerCollision(drones, steering, true, scene);
    Engine::Physics::IgnoreLayerCollision(steering, steering, true, scene);
    return drones;
}

// The root carries what flies and its child what shoots and is hit. The split lets the steering
// sphere of 0.25 and the hit sphere of 0.3 sit on different layers. The root is switched off
// first, so nothing added below starts running on the template.
GameObject& DroneContent::DroneTemplate(GameObject& parent, const std::string& name, int droneLayer) {
    GameObject& root = parent.CreateChild(name);
    root.SetActive(false);
    // Rays and shots see the drone by its hit volume, not by the sphere its steering measures.
    root.SetLayer(HalvekScene::IgnoreRaycastLayer);
    auto& member = root.AddComponent<PoolMember>();
    root.AddComponent<Engine::Timeline>().SetGlobalClockKey(HalvekScene::LevelClock);
    // Not made kinematic here, unlike the formation's drones, whose animator moves them. Gravity
    // is off, or a hovering drone would sink.
    auto& body = root.AddComponent<Engine::Rigidbody>();
    body.SetUseGravity(false);
    auto& sphere = root.AddComponent<Engine::SphereCollider>();
    sphere.SetRadius(DroneRadius);
    // A trigger reports overlaps without pushing, so contact does not knock the drone off its
    // course; the hit volume below is one for the same reason.
    sphere.SetIsTrigger(true);
    root.AddComponent<DroneMovement>().poolMember.Reset(&member);

    GameObject& shooterBody = root.CreateChild("Drone Body");
    shooterBody.SetTag(HalvekScene::EnemyTag);
    shooterBody.SetLayer(droneLayer);
    shooterBody.AddComponent<Engine::MeshRenderer>();
    auto& volume = shooterBody.AddComponent<Engine::SphereCollider>();
    volume.SetRadius(DroneHitRadius);
    volume.SetIsTrigger(true);
    GameObject& spin = shooterBody.CreateChild("Spin Mesh");
    GameObject& emitter = spin.CreateChild("Emitter");
    // 0.3 + 0.05 puts the emitter 0.35 ahead of the centre, just outside the hit sphere. As a
    // child of the spin mesh it turns with it, so shots leave the way the mesh points.
    emitter.GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, DroneHitRadius + 0.05f));
    auto& shooter = shooterBody.AddComponent<HalvekEnemy>();
    // The shooter sits on the child, so it is given the root explicitly as the object that stands
    // for the whole drone.
    shooter.parentObject.Reset(&root);
    shooter.spinMesh.Reset(&spin);
    shooter.emitter.Reset(&emitter);
    shooterBody.AddComponent<EnemyHealth>().startingHealth = DroneHealth;
    // False keeps the body on the drone layer set above. Moving it to the enemies' layer would
    // take it out of the collision pairs that SetUpLayers switches off.
    GazeContent::Target(shooterBody, false);
    return root;
}

void DroneContent::Build(Engine::Scene& scene, HalvekScene::Level& level) {
    HalvekGameplayManager& hub = *level.gameplayManager;
    const int environment = Common::Content::SceneLayers::Ensure(scene.GetWorld(), HalvekScene::EnvironmentLayer);
    GameObject& pools = level.gameplay->CreateChild("Drone Pools");
    // SetUpLayers runs while the arguments are worked out, so the drone layer and its ignored
    // pairs exist before the template is made.
    GameObject& drone = DroneTemplate(pools, "Drone", SetUpLayers(scene));
    // Fixed pools: handing out a live flock or drone again would corrupt the flock it flies in.
    hub.DronePool.Reset(&PoolContent::MakePool(pools, "Drone", drone, DronePoolSize));
    hub.SwarmControllerPool.Reset(&PoolContent::MakePool(pools, "Swarm Controller", ControllerTemplate(pools), ControllerPoolSize));

    GameObject& swarmObject = level.gameplay->CreateChild("Drone Swarm");
    auto& swarm = swarmObject.AddComponent<DroneSwarmManager>();
    // This is the movement on the very template the drone pool is made from, so swarm and pool
    // describe the same kind of drone.
    swarm.mainTemplate.Reset(drone.GetComponent<DroneMovement>());
    // Turns the layer's index into a mask with one bit set: layer 8, for example, gives 256. The
    // unsigned 1 keeps the shift valid for layer 31 too.
    BuildGroups(scene, swarm, 1u << static_cast<unsigned>(environment));

    // Single drones it sends out appear here, ahead of the player.
    GameObject& director = level.gameplay->CreateChild("Shot Director");
    director.GetTransform().SetPosition(Vector3(0.0f, 3.0f, 12.0f));
    auto& shots = director.AddComponent<ShotController>();
    shots.useFlocking = true;
    // The harder difficulty slows the shots and triples the spawns, as it strengthens the player.
    level.gameManager->krivDiffSettings.AddListener([target = Engine::Handle<ShotController>(&shots)] {
        // The listener holds a handle because the setting can change after the director is gone;
        // Get then returns null and the call is skipped.
        if (ShotController* live = target.Get()) live->ModeChange(1);
    });
}

// A missing manager, swarm, pool or target is passed over here without a line. An empty group
// entry is reported, since the level defines its groups by that list.
void DroneContent::Validate(const HalvekScene::Level& level, std::vector<std::string>& faults) {
    const HalvekGameplayManager* hub = level.gameplayManager.Get();
    if (!hub || !level.gameplay) return;
    for (const auto* pool : {hub->DronePool.Get(), hub->SwarmControllerPool.Get()})
        if (pool && pool->Type != Pool::PoolType::Fixed)
            faults.push_back(fmt::format("{0} recycles members that are still flying", pool->Name()));
    const DroneSwarmManager* swarm = level.gameplay->GetComponentInChildren<DroneSwarmManager>(true);
    if (!swarm) return;
    for (std::size_t i = 0; i < swarm->definedGroups.size(); ++i) {
        const GroupConfiguration* group = swarm->definedGroups[i].get();
        // A null entry has to end its turn here, because the checks below read through the
        // pointer.
        if (!group) {
            faults.push_back(fmt::format("drone group {0} is missing", i));
            continue;
        }
        if (const GameObject* target = group->Target.Get(); target && !target->GetComponent<Engine::Rigidbody>())
            faults.push_back(fmt::format("the target of drone group {0} has no rigid body", group->GroupID));
        for (const std::string& fault : group->MovementConfig.Faults())
            faults.push_back(fmt::format("drone group {0}: {1}", group->GroupID, fault));
        // Two steering spheres of 0.25 touch when their centres are 0.5 apart, so a reach of 0.5
        // or less would act only on drones already touching. Flying's 1.5 passes.
        const float reach = group->MovementConfig.FlockingChar.MaxSeparationDistance;
        if (reach <= 2.0f * DroneRadius)
            faults.push_back(fmt::format("drone group {0}: MaxSeparationDistance is within two drones' radii", group->GroupID));
    }
}

}  // namespace Halvek::Content
