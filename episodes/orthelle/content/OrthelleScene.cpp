/*
 * Builds the arena in two stages. BuildArena creates the floor, walls, tower, player rig and spawn
 * points, then the managers, and returns handles to them in an Arena; BuildTuned applies the match
 * settings to that arena and passes it to the enemy and player content, which add their parts to
 * the same objects. The managers are made last because they take references to things built
 * earlier, and the health components are linked back to the manager once it exists. Build and the
 * builder stored by Register both go through BuildTuned, so they differ only in the tuning.
 */
#include "episodes/orthelle/content/OrthelleScene.h"

#include <cmath>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "common/content/SceneLayers.h"
#include "common/scripts/audio/SoundCueEvent.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/timecontrol/Timeline.h"
#include "engine/ui/Image.h"
#include "episodes/orthelle/OrthelleManager.h"
#include "episodes/orthelle/content/EnemyContent.h"
#include "episodes/orthelle/content/PlayerContent.h"
#include "episodes/orthelle/game/CameraFoVFix.h"
#include "episodes/orthelle/qx/CameraVignette.h"
#include "episodes/orthelle/qx/EnemyDestroyer.h"
#include "episodes/orthelle/qx/PlayerGUI.h"
#include "episodes/orthelle/qx/PlayerHealth.h"
#include "episodes/orthelle/qx/PlayerWall.h"
#include "episodes/orthelle/qx/QXManager.h"
#include "episodes/orthelle/qx/QXPauseHandler.h"
#include "episodes/orthelle/qx/ScoreManager.h"
#include "episodes/orthelle/qx/TowerHealth.h"

namespace Orthelle::Content {

namespace {

// Ties the object's time to the global clock named by the key, so that objects sharing a key slow
// down and stop together.
Engine::Timeline& AddClockedTimeline(Engine::GameObject& object, const char* clock) {
    auto& timeline = object.AddComponent<Engine::Timeline>();
    timeline.SetGlobalClockKey(clock);
    return timeline;
}

// The object itself as the place its sounds play from.
Common::Scripts::Audio::SoundCueEvent& AddSoundCueAtSelf(Engine::GameObject& object) {
    auto& cue = object.AddComponent<Common::Scripts::Audio::SoundCueEvent>();
    cue.position.Reset(&object);
    return cue;
}

// The position is relative to the parent, so the text moves with it. Returning the component lets
// the caller wire it to the script that writes to it.
Engine::TextMesh& AddText(Engine::GameObject& parent, const char* name, const Engine::Vector3& at) {
    Engine::GameObject& object = parent.CreateChild(name);
    object.GetTransform().SetLocalPosition(at);
    return object.AddComponent<Engine::TextMesh>();
}

// The size is the full length of each side, not a half extent, so callers holding half extents
// must double them.
Engine::BoxCollider& AddBox(Engine::GameObject& object, const Engine::Vector3& size) {
    auto& box = object.AddComponent<Engine::BoxCollider>();
    box.SetSize(size);
    return box;
}

Engine::GameObject& BuildFloor(Engine::Scene& scene) {
    Engine::GameObject& floor = scene.CreateGameObject("Floor");
    floor.SetTag("Floor");
    // The walkable surface is the box's top face, at y = 0.
    floor.GetTransform().SetPosition({1.5f, -0.5f, -6.0f});
    // Around its centre at x = 1.5 and z = -6 the box covers x from -40.5 to 43.5 and z from -72
    // to 60. The wall ring, of radius 34 about the origin, therefore stands wholly on the floor.
    AddBox(floor, {2.0f * OrthelleScene::FloorHalfWidth, 1.0f, 2.0f * OrthelleScene::FloorHalfDepth});
    return floor;
}

// A ragdoll flung hard enough passes through the floor in one physics step and falls for ever below
// it, where no bounds check sees it (the enemy's own position stays where it was knocked over), so
// the wave could never be cleared. Whatever comes out under the floor, or falls off its edge, ends
// in this volume, which kills it.
void BuildUnderFloor(Engine::Scene& scene) {
    // The extra reach on all four sides catches bodies that drift outwards as they fall past the
    // floor's edge.
    constexpr float Margin = 20.0f;
    constexpr float Depth = OrthelleScene::UnderFloorDepth;
    Engine::GameObject& below = scene.CreateGameObject("Under Floor");
    // The floor is 1 m thick, so its underside is at y = -1. With a depth of 40 the centre lies at
    // -21 and the volume runs from -1 down to -41, leaving no gap under the floor and never
    // reaching the walkable surface.
    below.GetTransform().SetPosition({1.5f, -1.0f - Depth / 2.0f, -6.0f});
    auto& volume = AddBox(below, {2.0f * (OrthelleScene::FloorHalfWidth + Margin), Depth,
                                  2.0f * (OrthelleScene::FloorHalfDepth + Margin)});
    // As a trigger it reports what enters without holding it up; a solid box here would act as a
    // second floor.
    volume.SetIsTrigger(true);
    below.AddComponent<QX::EnemyDestroyer>();
}

// A ring of wall segments around the tower, tall enough for the stranded-enemy rays at height 20.
std::vector<Engine::Handle<Engine::GameObject>> BuildWalls(Engine::Scene& scene) {
    std::vector<Engine::Handle<Engine::GameObject>> walls;
    Engine::GameObject& ring = scene.CreateGameObject("Walls");
    // With 16 segments the step is 22.5 degrees, in radians here.
    const float step = 2.0f * Engine::Mathf::Pi / OrthelleScene::WallSegments;
    // Each segment spans its share of the circle with a little overlap, so no ray slips between.
    const float width = 2.0f * OrthelleScene::WallRadius * std::tan(step / 2.0f) + 0.5f;
    // Segment 0 stands at (0, 13, 34) and segment 4, a quarter turn on, at (34, 13, 0). A segment
    // is about 14.03 m wide: 13.53 m for its side of the polygon plus 0.5 m of overlap.
    for (int i = 0; i < OrthelleScene::WallSegments; ++i) {
        const float angle = step * static_cast<float>(i);
        Engine::GameObject& wall = ring.CreateChild(fmt::format("Wall {0}", i));
        wall.SetTag("Wall");
        const Engine::Vector3 at(OrthelleScene::WallRadius * std::sin(angle), OrthelleScene::WallHeight / 2.0f,
                                 OrthelleScene::WallRadius * std::cos(angle));
        wall.GetTransform().SetPosition(at);
        // The target has the wall's own height, so the segment turns about the vertical axis and
        // stays upright, with its 1 m thickness pointing at the tower. Aiming at the origin on the
        // ground would tilt it.
        wall.GetTransform().LookAt(Engine::Vector3(0.0f, at.y, 0.0f));
        AddBox(wall, {width, OrthelleScene::WallHeight, 1.0f});
        wall.AddComponent<QX::PlayerWall>();
        walls.push_back(&wall);
    }
    return walls;
}

// The health component is handed back through `health` because the manager it must refer to does
// not exist yet; BuildArena sets that link later.
Engine::GameObject& BuildTower(Engine::Scene& scene, QX::TowerHealth*& health) {
    Engine::GameObject& tower = scene.CreateGameObject("Tower");
    tower.SetTag("Tower");
    AddClockedTimeline(tower, OrthelleScene::LevelClock);
    AddSoundCueAtSelf(tower);
    // The tower's one-shots in the sound bank with their length, so their voices end by themselves.
    auto& audio = scene.GetWorld().GetSubsystem<Engine::AudioMiddleware>();
    for (const char* oneShot : {"QX_Tower_Damaged", "QX_Tower_Explosion"})
        audio.DefineEvent(oneShot, "", OrthelleScene::TowerSoundLength);
    // Kinematic, so a ray that hits one of its colliders reports the tower itself.
    tower.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    // This sphere is a trigger and stops nothing. The solid part is the body box below, centred at
    // 2.5 m with a height of 5 m, so it runs from the floor up to y = 5.
    auto& volume = tower.AddComponent<Engine::SphereCollider>();
    volume.SetRadius(3.0f);
    volume.SetIsTrigger(true);
    auto& towerHealth = tower.AddComponent<QX::TowerHealth>();
    Engine::GameObject& target = tower.CreateChild("RangedTarget");
    target.GetTransform().SetLocalPosition({0.0f, 2.5f, 0.0f});
    Engine::GameObject& body = tower.CreateChild("TowerBody");
    body.SetTag("TowerBody");
    body.GetTransform().SetLocalPosition({0.0f, 2.5f, 0.0f});
    AddBox(body, {1.5f, 5.0f, 1.5f});
    // The order runs from whole to destroyed and becomes the order of TowerStates, where "Cracked
    // 50" is index 2. Inserting or moving a name shifts the indices behind it.
    constexpr const char* States[] = {"Intact", "Cracked 75", "Cracked 50", "Cracked 25", "Destroyed"};
    Engine::GameObject& states = tower.CreateChild("States");
    for (const char* state : States) towerHealth.TowerStates.emplace_back(&states.CreateChild(state));
    towerHealth.HealthDisplay.Reset(&AddText(tower, "Health Text", {0.0f, 6.0f, 0.0f}));
    health = &towerHealth;
    return tower;
}

// Pointers into the scene's objects that BuildArena needs for its wiring. They own nothing and are
// used within that one call.
struct Rig {
    Engine::GameObject* rig = nullptr;
    Engine::GameObject* head = nullptr;
    Engine::AudioListener* listener = nullptr;
    QX::PlayerHealth* health = nullptr;
    QX::PlayerGUI* gui = nullptr;
};

// The player content builds on what is placed here: it reads the rig's timeline as the clock for
// the weapons, looks for the CameraVignette on the head and finds the child named "HUD" by that
// name. If the name changes, its icons end up directly on the head.
Rig BuildPlayer(Engine::Scene& scene) {
    Rig out;
    Engine::GameObject& rig = scene.CreateGameObject("Player Rig");
    rig.SetTag("Player");
    // The dash's respawn position in the player content repeats these numbers, so both must change
    // together.
    rig.GetTransform().SetPosition({1.5f, 0.0f, -22.5f});
    AddClockedTimeline(rig, OrthelleScene::LevelClock);
    rig.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    Engine::GameObject& head = rig.CreateChild("Main Camera");
    head.SetTag("MainCamera");
    head.GetTransform().SetLocalPosition({0.0f, 1.6f, 0.0f});
    head.AddComponent<Engine::Camera>();
    head.AddComponent<Game::CameraFoVFix>();
    out.listener = &head.AddComponent<Engine::AudioListener>();

    Engine::GameObject& healthObject = rig.CreateChild("Player Health");
    auto& health = healthObject.AddComponent<QX::PlayerHealth>();
    AddText(healthObject, "Health Text", {0.0f, 1.0f, 0.6f});
    Engine::GameObject& damage = head.CreateChild("Damage Image");
    auto& image = damage.AddComponent<Engine::Image>();
    // Fully transparent, so the image covers nothing at the start.
    image.color = Engine::Color::Clear();
    health.DamageImage.Reset(&image);

    // The mesh in front of the eyes whose material draws the low-health and dash vignettes.
    Engine::GameObject& vignetteMesh = head.CreateChild("Vignette Mesh");
    auto& vignetteRenderer = vignetteMesh.AddComponent<Engine::SkinnedMeshRenderer>();
    vignetteRenderer.SetSharedMaterial(std::make_shared<Engine::Material>("Camera Vignette"));
    head.AddComponent<QX::CameraVignette>().MeshRend.Reset(&vignetteRenderer);

    // A child of the head, so the lines below stay 2 m ahead of the eyes wherever the player
    // looks.
    Engine::GameObject& hud = head.CreateChild("HUD");
    auto& gui = hud.AddComponent<QX::PlayerGUI>();
    gui.WaveText.Reset(&AddText(hud, "Wave Text", {-0.4f, 0.3f, 2.0f}));
    gui.ScoreText.Reset(&AddText(hud, "Score Text", {0.0f, 0.3f, 2.0f}));
    gui.HighScoreText.Reset(&AddText(hud, "High Score Text", {0.4f, 0.3f, 2.0f}));
    gui.GoddessMeterText.Reset(&AddText(hud, "Goddess Meter Text", {0.0f, -0.3f, 2.0f}));

    out.rig = &rig;
    out.head = &head;
    out.health = &health;
    out.gui = &gui;
    return out;
}

// Spawn points stand on the floor inside the walls, well away from the player's start.
std::vector<Engine::Handle<Engine::GameObject>> BuildSpawnPoints(Engine::Scene& scene) {
    // The farthest of the points is about 27 m from the centre, against walls at 34 m, which
    // leaves room for the shooter positions 3 m further along z.
    const Engine::Vector3 Points[OrthelleScene::SpawnPointCount] = {
        {-20.0f, 0.0f, 18.0f}, {20.0f, 0.0f, 18.0f}, {-22.0f, 0.0f, -8.0f}, {22.0f, 0.0f, -8.0f}};
    std::vector<Engine::Handle<Engine::GameObject>> out;
    Engine::GameObject& group = scene.CreateGameObject("Spawn Points");
    for (int i = 0; i < OrthelleScene::SpawnPointCount; ++i) {
        Engine::GameObject& point = group.CreateChild(fmt::format("Spawn Point {0}", i));
        point.GetTransform().SetPosition(Points[i]);
        constexpr const char* Roles[] = {"Melee", "Melee", "Melee", "Shooter", "Shooter", "Shooter"};
        // The first three children are the melee row and the last three the shooter row, an order
        // that readers of the spawn points rely on. Child 4, for example, is "Shooter 1": 4 % 3 is
        // 1, so its side offset is 0, and it stands 3 m along z; its neighbours are 2 m to either
        // side.
        for (int c = 0; c < 6; ++c) {
            Engine::GameObject& position = point.CreateChild(fmt::format("{0} {1}", Roles[c], c % 3));
            const float side = static_cast<float>(c % 3 - 1) * 2.0f;
            position.GetTransform().SetLocalPosition({side, 0.0f, c < 3 ? 0.0f : 3.0f});
        }
        out.push_back(&point);
    }
    return out;
}

}  // namespace

void OrthelleScene::Register(Engine::SceneRegistry& registry, Tuning tuning) {
    // The tuning is captured by value, so the stored builder does not depend on the caller's
    // object and gives the same settings whenever the scene is built.
    registry.Register(SceneName, [tuning](Engine::Scene& scene) { BuildTuned(scene, tuning); });
}

// The wiring at the end needs the tower's and the player's health components, so both must be
// built before the managers.
OrthelleScene::Arena OrthelleScene::BuildArena(Engine::Scene& scene) {
    // The layer the player's walls put themselves on as they begin.
    Common::Content::SceneLayers::Ensure(scene.GetWorld(), QX::PlayerWall::LayerName);
    Arena arena;
    arena.floor = &BuildFloor(scene);
    BuildUnderFloor(scene);
    arena.walls = BuildWalls(scene);
    QX::TowerHealth* tower = nullptr;
    arena.tower = &BuildTower(scene, tower);
    const Rig rig = BuildPlayer(scene);
    arena.player = rig.rig;
    arena.head = rig.head;
    arena.spawnPoints = BuildSpawnPoints(scene);
    // Four places, matching the three melee enemies and one shooter of the intro group.
    arena.introPositions = {{-6.0f, 0.0f, 6.0f}, {6.0f, 0.0f, 6.0f}, {0.0f, 0.0f, 9.0f}, {0.0f, 0.0f, 12.0f}};

    Engine::GameObject& managers = scene.CreateGameObject("Orthelle Manager");
    AddClockedTimeline(managers, LevelClock);
    AddSoundCueAtSelf(managers);
    auto& manager = managers.AddComponent<OrthelleManager>();
    manager.audioListener.Reset(rig.listener);
    auto& qx = managers.AddComponent<QX::QXManager>();
    auto& score = managers.AddComponent<QX::ScoreManager>();
    qx.OrthelleManagerRef.Reset(&manager);
    score.GameManagerRef.Reset(&manager);
    score.PrintScoreLog = true;
    manager.qxManagerRef.Reset(&qx);
    manager.scoreManagerRef.Reset(&score);
    // Both pointers were filled in by the builders above, which set them on every path, so they
    // are used without a test.
    rig.health->OrthelleManagerRef.Reset(&manager);
    tower->OrthelleManagerRef.Reset(&manager);

    // The pause handler has an object of its own because it needs a timeline on a different clock
    // from the managers'.
    Engine::GameObject& pause = managers.CreateChild("Pause Handler");
    AddClockedTimeline(pause, PauseClock);
    pause.AddComponent<QX::QXPauseHandler>().OrthelleManagerRef.Reset(&manager);
    arena.managers = &managers;
    return arena;
}

// Uses the default tuning, so the match needs 300 seconds of defence.
void OrthelleScene::Build(Engine::Scene& scene) { BuildTuned(scene, Tuning{}); }

OrthelleScene::Arena OrthelleScene::BuildTuned(Engine::Scene& scene, const Tuning& tuning) {
    const Arena arena = BuildArena(scene);
    // The setting can be written only now, since BuildArena creates the QXManager; it always adds
    // one, so the lookup finds it.
    arena.managers->GetComponent<QX::QXManager>()->GameWinTimer = tuning.gameWinTimer;
    EnemyContent::Build(scene, arena);
    // Finds the manager through the arena's handles and adds nothing if the manager, the rig or
    // the head is absent.
    PlayerContent::Build(scene, arena);
    return arena;
}

}  // namespace Orthelle::Content
