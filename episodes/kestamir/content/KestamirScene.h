#pragma once
// Scene content of the flying level "Kestamir": the game manager with its score settings, the
// player's rig (flight body, head with the heat vision, both hands, the wrong-way panel), the course
// (a spine of waypoints with side loops and escape routes, the direction volumes, the two location
// volumes and the end), the enemies' settings, spawn manager and pool, and what hurts the enemies
// besides the beam: the hands' punches, the body's boost ram and the rocks standing in the loops.
//
// The course runs along +z at a steady height. The enemies fly the graph at about the player's
// cruising speed, twice that while behind the player's view, so they catch up from the waypoints the
// player has passed, overtake and can be burnt ahead.
#include <string>
#include <vector>

#include "engine/core/Handle.h"

namespace Engine {
class GameObject;
class Scene;
class SceneRegistry;
}  // namespace Engine

namespace QuorvexVR::Application::Pools {
class Pool;
}

namespace Kestamir {
class HeatVision;
class KestamirController;
class KestamirGameManager;
class KestamirHand;
class KmirBranchingWaypoint;
class KmirWaypointTracker;
class KT_EnemyManager;
class KT_SpawnManager;
class WrongWayDimmerController;
}  // namespace Kestamir

namespace Kestamir::Content {

// Level settings a run may change; the defaults are the game's.
struct KestamirTuning {
    // Nodes of the course's spine, SpineSpacing apart; the end volume sits just before the last.
    int spineNodes = 24;
    // World units per physics step (the player cruises at 2 a step).
    float enemySpeed = 2.2f;
    float timeToEscape = 30.0f;
    float firstWaveSeconds = 3.0f;
    float waveSeconds = 6.0f;
    int enemyHealth = 200;
    // A punch halves a fresh enemy; a boost into one kills it.
    int punchDamage = 100;
    int boostRamDamage = 200;
    // Seconds between two shots of an enemy's gun while it bursts, and the damage of one.
    float gunFireRate = 0.25f;
    int gunDamage = 4;
};

class KestamirScene {
public:
    static constexpr const char* SceneName = "Kestamir";
    static constexpr const char* LevelClock = "Level";
    static constexpr const char* SkarnidLayer = "Skarnid";
    static constexpr const char* ReachLayer = "SkarnidReach";
    static constexpr int IgnoreRaycastLayer = 2;
    static constexpr float CourseHeight = 15.0f;
    static constexpr float SpineSpacing = 200.0f;
    static constexpr float EyeHeight = 1.6f;

    struct Level {
        Engine::Handle<Engine::GameObject> managers;
        Engine::Handle<Engine::GameObject> rig;
        Engine::Handle<Engine::GameObject> head;
        Engine::Handle<Engine::GameObject> enemies;
        Engine::Handle<Engine::GameObject> enemyTemplate;
        Engine::Handle<Engine::GameObject> course;
        Engine::Handle<Engine::GameObject> endVolume;
        Engine::Handle<KestamirGameManager> manager;
        Engine::Handle<KestamirController> controller;
        Engine::Handle<HeatVision> heatVision;
        Engine::Handle<KestamirHand> rightHand;
        Engine::Handle<KestamirHand> leftHand;
        Engine::Handle<KmirWaypointTracker> tracker;
        Engine::Handle<KT_SpawnManager> spawnManager;
        Engine::Handle<KT_EnemyManager> enemyManager;
        Engine::Handle<QuorvexVR::Application::Pools::Pool> pool;
        Engine::Handle<WrongWayDimmerController> dimmer;
        std::vector<Engine::Handle<KmirBranchingWaypoint>> spine;
        std::vector<Engine::Handle<KmirBranchingWaypoint>> loops;
    };

    static void Register(Engine::SceneRegistry& registry, KestamirTuning tuning = {});
    static void Build(Engine::Scene& scene);
    static Level BuildTuned(Engine::Scene& scene, const KestamirTuning& tuning);
};

}  // namespace Kestamir::Content
