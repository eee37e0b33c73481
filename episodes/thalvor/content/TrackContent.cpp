/*
 * Generates the track from tables. PhaseModules, PhaseConnectors and StartCave describe the kinds
 * of module, and BuildModule turns one kind into walls, snap points, a waypoint path and the
 * extras its flags ask for. Build makes one inactive template per pooled kind, puts a fixed pool
 * in front of it and hands the pools to the LevelBuilder as one set per phase; the start cave is
 * built directly, as an active module. Positions are local to the module, centred on its origin
 * with z along the tunnel, so walls, snaps and path follow from the same size and exit offset.
 */
#include "episodes/thalvor/content/TrackContent.h"

#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/thalvor/CausticBlend_TimeController.h"
#include "episodes/thalvor/OutroTransition.h"
#include "episodes/thalvor/ThalvorGameManager.h"
#include "episodes/thalvor/boss/BossAnimationControl.h"
#include "episodes/thalvor/content/BossAttackContent.h"
#include "episodes/thalvor/content/BossContent.h"
#include "episodes/thalvor/content/ContentParts.h"
#include "episodes/thalvor/environment/BreakableRock.h"
#include "episodes/thalvor/environment/LevelBuilder.h"
#include "episodes/thalvor/environment/LevelModule.h"
#include "episodes/thalvor/environment/RandomObstacle.h"
#include "episodes/thalvor/environment/RandomObstaclesToggle.h"
#include "episodes/thalvor/environment/SpeedBoostTrigger.h"
#include "episodes/thalvor/environment/Waypoint.h"
#include "episodes/thalvor/player/PlayerControl.h"
#include "framework/blocks/Pool.h"
#include "framework/blocks/PoolMember.h"

namespace Thalvor::Content {

namespace {

namespace Pools = QuorvexVR::Application::Pools;
using Engine::GameObject;
using Engine::Vector3;
using Environment::ModuleType;
using Environment::Waypoint;

// NameToLayer gives a negative number for an unknown name; layer 0 stands in for it, so SetLayer
// is not handed a negative index.
int Layer(const GameObject& object, const char* name) {
    const int layer = object.GetWorld().GetLayers().NameToLayer(name);
    return layer < 0 ? 0 : layer;
}

// A box of the track, `size` across, drawn and solid.
GameObject& AddBlock(GameObject& parent, const std::string& name, const Vector3& at, const Vector3& size, const char* layer,
                     const Engine::MaterialPtr& material) {
    // One cube mesh, made on the first call and shared by all blocks, which differ only in scale
    // and material.
    static const std::shared_ptr<Engine::Mesh> cube = [] {
        auto mesh = std::make_shared<Engine::Mesh>("Cube");
        // The bits of `corner` pick the signs: bit 0 for x, bit 1 for y, bit 2 for z. Corner 5,
        // binary 101, becomes (0.5, -0.5, 0.5).
        for (int corner = 0; corner < 8; ++corner)
            mesh->vertices.emplace_back((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
        return mesh;
    }();
    GameObject& block = Child(parent, name, at);
    // The cube is one unit across, so the wanted size can be used as the scale directly.
    block.GetTransform().SetLocalScale(size);
    block.SetLayer(Layer(parent, layer));
    block.AddComponent<Engine::MeshFilter>().mesh = cube;
    block.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(material);
    block.AddComponent<Engine::BoxCollider>();
    return block;
}

// The tunnel's walls under "GeoGroup": floor, ceiling and sides, a closed far end for the last cave,
// and the pillar the branching path goes round.
void BuildWalls(GameObject& module, Environment::LevelModule& level, const ModuleKind& kind) {
    static const auto rock = std::make_shared<Engine::Material>("Tunnel Rock");
    GameObject& geo = module.CreateChild("GeoGroup");
    level.GeoGroup.Reset(&geo);
    // The kind's size is the clear space inside; the walls lie around it. With a height of 60 the
    // floor's centre is at -(60 + t) / 2 and its top face at -30, whatever the thickness. Floor
    // and ceiling are 2t wider than the space so that they also cover the side walls and leave no
    // gap along the edges.
    const Vector3 s = kind.size;
    const float t = TrackContent::WallThickness;
    AddBlock(geo, "Floor", {0.0f, -(s.y + t) / 2.0f, 0.0f}, {s.x + 2.0f * t, t, s.z}, ThalvorGameManager::WallLayerName, rock);
    AddBlock(geo, "Ceiling", {0.0f, (s.y + t) / 2.0f, 0.0f}, {s.x + 2.0f * t, t, s.z}, ThalvorGameManager::WallLayerName, rock);
    AddBlock(geo, "Left Wall", {-(s.x + t) / 2.0f, 0.0f, 0.0f}, {t, s.y, s.z}, ThalvorGameManager::WallLayerName, rock);
    AddBlock(geo, "Right Wall", {(s.x + t) / 2.0f, 0.0f, 0.0f}, {t, s.y, s.z}, ThalvorGameManager::WallLayerName, rock);
    if (kind.end) AddBlock(geo, "End Wall", {0.0f, 0.0f, (s.z + t) / 2.0f}, {s.x, s.y, t}, ThalvorGameManager::WallLayerName, rock);
    // Where the exit is off-centre, the next module's walls start beside this one's: the part of the
    // far end that does not open into it is closed, or a swimmer going straight on at the edge would
    // leave the tunnel between the two (modules of one phase share their size).
    const Engine::Vector2 o = kind.exitOffset;
    const float endZ = (s.z + t) / 2.0f;
    // Tunnel Bend is 80 wide and shifts its exit by 15: the collar's centre is (15 - 80) / 2 =
    // -32.5 and its width 15, so it covers -40 to -25, and -25 is where the next module's left
    // side begins. For Wide Rocks, 160 wide with a shift of -20, it covers 60 to 80 on the right.
    if (!kind.end && o.x != 0.0f)
        AddBlock(geo, "Exit Collar Side", {o.x > 0.0f ? (o.x - s.x) / 2.0f : (s.x + o.x) / 2.0f, 0.0f, endZ},
                 {std::abs(o.x), s.y, t}, ThalvorGameManager::WallLayerName, rock);
    // The same sum for the height. Tunnel Bend drops by 8 at a height of 60, so the strip covers
    // 22 to 30, under the ceiling. An exit that rises leaves its gap at the floor instead: Wide
    // Rocks, 100 high and shifted by 10, is closed from -50 to -40.
    if (!kind.end && o.y != 0.0f)
        AddBlock(geo, "Exit Collar Top", {0.0f, o.y > 0.0f ? (o.y - s.y) / 2.0f : (s.y + o.y) / 2.0f, endZ},
                 {s.x, std::abs(o.y), t}, ThalvorGameManager::WallLayerName, rock);
    // For the 160 by 400 Branching Caves the pillar is 40 wide and 100 long over the full height.
    // The side waypoints at x = -48 and 48 then lie 28 units off its faces.
    if (kind.branching)
        AddBlock(geo, "Pillar", {0.0f, 0.0f, 0.0f}, {s.x / 4.0f, s.y, s.z / 4.0f}, ThalvorGameManager::WallLayerName, rock);
}

void BuildSnaps(GameObject& module, Environment::LevelModule& level, const ModuleKind& kind) {
    // The snaps mark the centres of the two open ends, and the exit offset appears in the exit
    // snap alone. For Tunnel Bend they are (0, 0, -150) and (15, -8, 150). Walls, collars and path
    // use the same offset, so a change here has to be made there too.
    level.entrySnap.Reset(&Child(module, "entrySnap", {0.0f, 0.0f, -kind.size.z / 2.0f}));
    level.exitSnap.Reset(&Child(module, "exitSnap", {kind.exitOffset.x, kind.exitOffset.y, kind.size.z / 2.0f}));
}

Waypoint& AddWaypoint(GameObject& path, const std::string& name, const Vector3& at, ModuleType type) {
    auto& waypoint = Child(path, name, at).AddComponent<Waypoint>();
    waypoint.moduleType = type;
    return waypoint;
}

// Each waypoint faces its first successor, the last one along the track.
void FaceAlong(const std::vector<Waypoint*>& waypoints) {
    // Run this after the successors are linked. Local positions can be subtracted directly because
    // the waypoints are children of the same path object. A fork faces its first branch, and a
    // waypoint without a successor faces straight along z.
    for (Waypoint* waypoint : waypoints) {
        const Waypoint* next = waypoint->nextWaypointObjects.empty() ? nullptr : waypoint->nextWaypointObjects.front().Get();
        const Vector3 along = next ? next->GetTransform().LocalPosition() - waypoint->GetTransform().LocalPosition()
                                   : Engine::Vector::Forward();
        waypoint->GetTransform().SetLocalRotation(Engine::Quat::LookRotation(along, Engine::Vector::Up()));
    }
}

// The path: a chain from the entry to the exit waypoint drifting towards the exit offset, or, in a
// branching cave, a fork round the pillar that joins again.
void BuildPath(GameObject& module, Environment::LevelModule& level, const ModuleKind& kind) {
    GameObject& path = module.CreateChild("Path");
    // The inset keeps the first and last waypoint inside the module, so the exit waypoint of one
    // module and the entry waypoint of the next do not fall on the same spot.
    const float half = kind.size.z / 2.0f - TrackContent::WaypointInset;
    const Vector3 exit(kind.exitOffset.x, kind.exitOffset.y, half);
    std::vector<Waypoint*> points;
    if (kind.branching) {
        const float side = kind.size.x * 0.3f;
        Waypoint& entry = AddWaypoint(path, "Entry", {0.0f, 0.0f, -half}, kind.type);
        Waypoint& fork = AddWaypoint(path, "Fork", {0.0f, 0.0f, -half * 0.5f}, kind.type);
        Waypoint& left = AddWaypoint(path, "Left", {-side, 0.0f, 0.0f}, kind.type);
        Waypoint& right = AddWaypoint(path, "Right", {side, 0.0f, 0.0f}, kind.type);
        Waypoint& join = AddWaypoint(path, "Join", {0.0f, 0.0f, half * 0.5f}, kind.type);
        Waypoint& last = AddWaypoint(path, "Exit", exit, kind.type);
        entry.nextWaypointObjects = {&fork};
        // The order matters: the first entry is the one the fork faces and the one followed when
        // the boss's starting place is sought.
        fork.nextWaypointObjects = {&left, &right};
        left.nextWaypointObjects = {&join};
        right.nextWaypointObjects = {&join};
        join.nextWaypointObjects = {&last};
        // The entry must come first and the exit last, because the ends of this list become the
        // module's entry and exit waypoints below.
        points = {&entry, &fork, &left, &right, &join, &last};
    } else {
        constexpr int Count = 4;
        for (int i = 0; i < Count; ++i) {
            const float share = static_cast<float>(i) / (Count - 1);
            // Depth grows evenly while the sideways drift is eased, so the path leaves the entry
            // and meets the exit nearly straight. At shares 0, 1/3, 2/3 and 1 the drift is 0,
            // 0.26, 0.74 and 1; Tunnel Bend's x offset of 15 gives 0, 3.9, 11.1 and 15.
            const float drift = Engine::Mathf::SmoothStep(0.0f, 1.0f, share);
            const Vector3 at(exit.x * drift, exit.y * drift, -half + 2.0f * half * share);
            points.push_back(&AddWaypoint(path, fmt::format("Waypoint {0}", i), at, kind.type));
            // A waypoint is linked once the one after it exists, so the last one keeps an empty
            // successor list within the module.
            if (i > 0) points[static_cast<std::size_t>(i - 1)]->nextWaypointObjects = {points.back()};
        }
    }
    FaceAlong(points);
    level.entryWaypoint.Reset(points.front());
    level.exitWaypoint.Reset(points.back());
}

// Three groups of two breakable rocks along the walls, each group standing one time in two.
void BuildRocks(GameObject& module, const ModuleKind& kind) {
    static const auto stone = std::make_shared<Engine::Material>("Breakable Rock");
    GameObject& obstacles = module.CreateChild("Obstacles");
    obstacles.AddComponent<Environment::RandomObstaclesToggle>();
    // In an 80-wide tunnel this is 30.4, so an 8-unit rock reaches to 34.4 and stays inside the
    // wall at 40.
    const float across = kind.size.x * 0.38f;
    for (int g = 0; g < 3; ++g) {
        // Groups stand at -0.3, 0 and 0.3 of the length: -90, 0 and 90 in a module 300 long.
        const float z = kind.size.z * (-0.3f + 0.3f * static_cast<float>(g));
        GameObject& group = Child(obstacles, fmt::format("Rocks {0}", g), {0.0f, 0.0f, z});
        auto& obstacle = group.AddComponent<Environment::RandomObstacle>();
        for (int r = 0; r < 2; ++r) {
            // The sides alternate within a group and from one group to the next: group 0 has its
            // lower rock on the left and the upper one on the right, group 1 the other way round.
            // At a height of 60 the two centres are at -18 and -6.
            const float side = (g + r) % 2 == 0 ? -across : across;
            GameObject& rock = AddBlock(group, fmt::format("Rock {0}", r), {side, -kind.size.y * 0.3f + 12.0f * static_cast<float>(r), 0.0f},
                                        {8.0f, 8.0f, 8.0f}, ThalvorGameManager::ObstacleLayerName, stone);
            rock.AddComponent<Environment::BreakableRock>();
            obstacle.childObjects.emplace_back(&rock);
        }
    }
}

// A boost volume the left hand swims through, on one of two places along the path.
void BuildBoost(GameObject& module, Environment::LevelModule& level, const TrackContent::Links& links) {
    GameObject& boost = Child(module, "Speed Boost", Vector3(0.0f));
    auto& volume = boost.AddComponent<Engine::BoxCollider>();
    volume.SetSize({20.0f, 20.0f, 10.0f});
    // As a trigger the volume reports what enters it without blocking the swimmer.
    volume.SetIsTrigger(true);
    auto& trigger = boost.AddComponent<Environment::SpeedBoostTrigger>();
    trigger.boostEffect.Reset(&Child(boost, "Boost Effect", Vector3(0.0f)).AddComponent<Engine::ParticleSystem>());
    trigger.boostEffect->loop = false;
    trigger.boostEffect->duration = 1.0f;
    // Without a player in the links the trigger's player stays unset.
    if (links.player) trigger.player.Reset(links.player->GetComponent<Player::PlayerControl>());
    trigger.leftHand.Reset(links.leftHand);
    level.boostTrigger.Reset(&trigger);
    // Depends on BuildPath having run, since the path is reached through the entry waypoint's
    // parent.
    const auto& path = level.entryWaypoint->GetGameObject().Parent()->Children();
    // The first and last waypoint are left out, so a path of four offers the two in the middle.
    // Writing the test as i + 1 < size also holds for an empty path, where size - 1 would wrap
    // round.
    for (std::size_t i = 1; i + 1 < path.size(); ++i) level.boostPositions.emplace_back(path[i]);
}

// Light rippling over the walls: three layers blended on the level clock.
void BuildCaustics(GameObject& module) {
    GameObject& caustics = module.CreateChild("Caustics");
    auto& renderer = caustics.AddComponent<Engine::MeshRenderer>();
    // These materials are made anew for each module built here, unlike the rock material, which
    // the modules share; two such modules therefore do not blend the same objects.
    renderer.SetSharedMaterials({std::make_shared<Engine::Material>("Caustic A"), std::make_shared<Engine::Material>("Caustic B"),
                                 std::make_shared<Engine::Material>("Caustic C")});
    caustics.AddComponent<CausticBlend_TimeController>();
}

// The last cave: the outro volume across it, where the player and the boss are put for the finale,
// and the finale's prompt and volumes, switched on by the outro.
void BuildOutro(GameObject& module, const ModuleKind& kind, const TrackContent::Links& links) {
    // In the 500-long End Cave the volume lies at z = -50, the player's final point at 100 and the
    // boss's at 200, which sets them 100 units apart for the finale.
    GameObject& volume = Child(module, "Outro Transition", {0.0f, 0.0f, -kind.size.z * 0.1f});
    auto& box = volume.AddComponent<Engine::BoxCollider>();
    box.SetSize({kind.size.x, kind.size.y, 10.0f});
    box.SetIsTrigger(true);
    auto& outro = volume.AddComponent<OutroTransition>();
    // Taken from the module itself, so the timeline has to be added before the outro is built.
    outro.timeline.Reset(module.GetComponent<Engine::Timeline>());
    outro.blackScreen.Reset(links.blackScreen);
    outro.bossFish.Reset(links.boss);
    outro.playerGameplayHand.Reset(links.gameplayHand);
    outro.playerOutroHand.Reset(links.outroHand);
    outro.finalOutroPoint.Reset(&Child(module, "Final Outro Point", {0.0f, 0.0f, kind.size.z * 0.2f}));
    outro.finalBossPoint.Reset(&Child(module, "Final Boss Point", {0.0f, 0.0f, kind.size.z * 0.4f}));
    // Put on its place for the finale, the boss turns to face the player.
    outro.transitionEvent.AddListener([boss = Engine::Handle<GameObject>(links.boss)] {
        // The listener keeps a handle, so a boss that is gone by the finale, or has no animation
        // control, is passed over.
        if (GameObject* b = boss.Get())
            if (auto* animation = b->GetComponent<Boss::BossAnimationControl>()) animation->PlayDemoEnd();
    });
    // A prompt handed in through the links is used as it is; otherwise the cave gets a text of its
    // own, switched off until it is wanted.
    if (links.shockwavePrompt) {
        outro.tridentShockwaveUI.Reset(links.shockwavePrompt);
    } else {
        GameObject& prompt = Child(module, "Shockwave Prompt", {0.0f, 4.0f, kind.size.z * 0.25f});
        prompt.AddComponent<Engine::TextMesh>().text = "Swipe up";
        prompt.SetActive(false);
        outro.tridentShockwaveUI.Reset(&prompt);
    }
    // Two boxes of the same size in the same place: one is a trigger that notices the hand or body
    // passing, the other a solid collider.
    for (const char* name : {"Shockwave Top Trigger", "Shockwave Top Collider"}) {
        GameObject& part = Child(module, name, {0.0f, kind.size.y * 0.3f, kind.size.z * 0.3f});
        auto& partBox = part.AddComponent<Engine::BoxCollider>();
        partBox.SetSize({20.0f, 10.0f, 20.0f});
        // The conversion to std::string makes this compare the text; two plain character pointers
        // would be compared by address.
        partBox.SetIsTrigger(std::string(name) == "Shockwave Top Trigger");
        part.SetActive(false);
        (partBox.IsTrigger() ? outro.tridentShockwaveTopTrigger : outro.tridentShockwaveTopCollider).Reset(&part);
    }
}

// Keeps the order of the kinds and gives an empty list for a phase without any, as with the first
// phase's connectors.
std::vector<Engine::Handle<Pools::Pool>> BuildPools(GameObject& pools, GameObject& templates, const std::vector<ModuleKind>& kinds,
                                                    const TrackContent::Links& links, int size) {
    std::vector<Engine::Handle<Pools::Pool>> out;
    for (const ModuleKind& kind : kinds) out.push_back(&TrackContent::BuildPool(pools, templates, kind, links, size));
    return out;
}

// Room in the physics world for every collider the pools' modules bring in, so laying and taking
// back modules in play takes nothing from the heap.
void ReservePhysics(Engine::Scene& scene, const TrackContent::Track& track) {
    // Multiplies the colliders of each template by the number of members its pool may hold: a
    // module with just its four walls and a pool of 3 adds 12. The templates are inactive, and
    // their colliders have to be counted all the same.
    std::size_t colliders = 0;
    for (const auto* phases : {&track.connectors, &track.modules})
        for (const auto& phase : *phases)
            for (const auto& pool : phase) {
                std::vector<Engine::Collider*> found;
                pool->memberTemplate->GetGameObject().GetComponentsInChildren<Engine::Collider>(found, true);
                colliders += found.size() * static_cast<std::size_t>(pool->maxCount);
            }
    scene.GetWorld().GetSubsystem<Engine::PhysicsWorld>().ReserveColliders(colliders);
}

}  // namespace

std::vector<std::vector<ModuleKind>> TrackContent::PhaseModules() {
    using enum ModuleType;
    // The outer index is the phase. Modules within a phase need the same width and height, because
    // the exit collars are worked out from a module's own size on the assumption that the next one
    // matches. The fields are given by position, so a new field in the middle of ModuleKind would
    // shift the flags here.
    return {
        {{"Tunnel Straight", Tunnel}, {"Tunnel Rocks", Tunnel, {80.0f, 60.0f, 300.0f}, {0.0f, 0.0f}, true, true},
         {"Tunnel Bend", Tunnel, {80.0f, 60.0f, 300.0f}, {15.0f, -8.0f}}},
        {{"Wide Cavern", Wide, {160.0f, 100.0f, 400.0f}}, {"Wide Rocks", Wide, {160.0f, 100.0f, 400.0f}, {-20.0f, 10.0f}, true, true}},
        {{"Branching Caves", Branching, {160.0f, 80.0f, 400.0f}, {0.0f, 0.0f}, true, false, true}},
    };
}

std::vector<std::vector<ModuleKind>> TrackContent::PhaseConnectors() {
    using enum ModuleType;
    // The empty first entry holds the first phase's place, since Build reads this table and
    // PhaseModules with the same index. Cavern Mouth, 120 by 80, lies between the 80 by 60 tunnels
    // and the 160 by 100 caverns in size.
    return {{},
            {{"Cavern Mouth", Wide, {120.0f, 80.0f, 300.0f}, {0.0f, 0.0f}, false, false, false, false, true}},
            {{"End Cave", Branching, {160.0f, 100.0f, 500.0f}, {0.0f, 0.0f}, true, false, false, true}}};
}

// Centred on its origin the cave runs from z = -300 to 300, which puts the rig's start depth of
// -290 just inside the entry. The intro volume is sized from this same description, so the two
// stay in step.
ModuleKind TrackContent::StartCave() { return {"Start Cave", ModuleType::Tunnel, {80.0f, 60.0f, 600.0f}}; }

Environment::LevelModule& TrackContent::BuildModule(GameObject& parent, const ModuleKind& kind, const Links& links, bool active) {
    GameObject& module = parent.CreateChild(kind.name);
    // Switched off before anything is added, so a template's components arrive on an object that
    // is already inactive.
    if (!active) module.SetActive(false);
    // The clock the module's effects and the outro run on.
    AddTimeline(module, "Level");
    auto& level = module.AddComponent<Environment::LevelModule>();
    // The order counts for the path, which the boost reads its places from, and for the timeline
    // above, which the outro looks up on the module.
    BuildWalls(module, level, kind);
    BuildSnaps(module, level, kind);
    BuildPath(module, level, kind);
    if (kind.rocks) BuildRocks(module, kind);
    if (kind.boost) BuildBoost(module, level, links);
    BuildCaustics(module);
    if (kind.collapse)
        BossAttackContent::BuildCavernCollapse(module, kind.size, links.player ? links.player->GetComponent<Player::PlayerControl>() : nullptr,
                                               links.boss);
    // The finale's parts belong to the end cave. Its traps are left out when there is no pool to
    // shoot from, while a missing homing pool is passed on as null.
    if (kind.end) {
        BuildOutro(module, kind, links);
        BossContent::BuildEndgameVolume(module, kind);
        if (links.trapShots) BossAttackContent::BuildLairTraps(module, kind.size, *links.trapShots, links.homingShots, links.boss);
    }
    return level;
}

// Builds the module once, inactive, as the pattern for the pool. The pool refers to it through the
// PoolMember added here, so that component has to be on the module's root object.
Pools::Pool& TrackContent::BuildPool(GameObject& pools, GameObject& templates, const ModuleKind& kind, const Links& links, int size) {
    Environment::LevelModule& module = BuildModule(templates, kind, links, false);
    auto& member = module.GetGameObject().AddComponent<Pools::PoolMember>();
    GameObject& poolObject = pools.CreateChild(kind.name + " Pool");
    auto& pool = poolObject.AddComponent<Pools::Pool>();
    pool.Type = Pools::Pool::PoolType::Fixed;
    // ReservePhysics reads this number to work out how many colliders the pool can bring in.
    pool.maxCount = size;
    pool.shouldInstantiate = true;
    pool.memberTemplate.Reset(&member);
    return pool;
}

TrackContent::Track TrackContent::Build(Engine::Scene& scene, const Links& links) {
    Track track;
    GameObject& templates = scene.CreateGameObject("Track Module Templates");
    GameObject& pools = scene.CreateGameObject("Track Module Pools");
    GameObject& builderObject = scene.CreateGameObject("Level Builder");
    auto& builder = builderObject.AddComponent<Environment::LevelBuilder>();
    builder.phase = 1;
    const auto phaseModules = PhaseModules();
    const auto phaseConnectors = PhaseConnectors();
    for (std::size_t p = 0; p < phaseModules.size(); ++p) {
        Environment::LevelBuilder::levelModuleSet set;
        // Indexed by the number of module phases, so the connector table must have at least as
        // many entries.
        track.connectors.push_back(BuildPools(pools, templates, phaseConnectors[p], links, ConnectorPoolSize));
        track.modules.push_back(BuildPools(pools, templates, phaseModules[p], links, ModulePoolSize));
        // The builder's set gets references to the same pools that `track` keeps handles to; no
        // pool is made twice.
        for (const auto& pool : track.connectors.back()) set.levelConnectors.emplace_back(pool.Get());
        for (const auto& pool : track.modules.back()) set.levelModules.emplace_back(pool.Get());
        set.spawnDistance = 2;
        builder.levelModulesSets.push_back(std::move(set));
    }
    // Has to follow the loop, because the count is taken from the finished templates and their
    // pool sizes.
    ReservePhysics(scene, track);
    GameObject& startParent = scene.CreateGameObject("Track");
    // The start cave comes from no pool: it is built active under its own parent and given to the
    // builder as the module the track begins with.
    Environment::LevelModule& start = BuildModule(startParent, StartCave(), links, true);
    builder.startingModules.emplace_back(&start);
    track.builder = &builder;
    track.start = &start;
    track.firstWaypoint = start.entryWaypoint.Get();
    return track;
}

}  // namespace Thalvor::Content
