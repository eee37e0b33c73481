#pragma once
// Scene content of the arena "Orthelle": the match's managers, the player rig with its health and
// heads-up text, the crystal tower with its damage states, the floor and walls (the geometry the
// enemies' navigation is built from), and the spawn points. The enemies, their templates and pools
// are built onto this arena by the enemy content.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace Engine {
class GameObject;
class Scene;
class SceneRegistry;
}  // namespace Engine

namespace Orthelle::Content {

// Match settings a run may shorten; the defaults are the game's.
struct OrthelleTuning {
    // Seconds of defence before the match can be won (the last enemy going after them wins it).
    int gameWinTimer = 300;
};

class OrthelleScene {
public:
    static constexpr const char* SceneName = "Orthelle";
    // The clocks the arena runs on: the match on the level clock, the pause handler on the system
    // clock (the game clock eases to 0 while paused, which would stall its half-second wait).
    static constexpr const char* LevelClock = "Level";
    static constexpr const char* PauseClock = "SystemUI";

    // Arena geometry, in metres: the floor's half extents and the wall ring.
    static constexpr float FloorHalfWidth = 42.0f;
    static constexpr float FloorHalfDepth = 66.0f;
    // The volume under the floor that ends whatever falls through it reaches this far down.
    static constexpr float UnderFloorDepth = 40.0f;
    static constexpr float WallRadius = 34.0f;
    static constexpr float WallHeight = 26.0f;
    static constexpr int WallSegments = 16;
    static constexpr int SpawnPointCount = 4;
    // Seconds a voice of the tower's one-shots lasts.
    static constexpr double TowerSoundLength = 1.0;

    // What the enemy content builds onto.
    struct Arena {
        Engine::Handle<Engine::GameObject> managers;  // the object carrying the match's managers
        Engine::Handle<Engine::GameObject> player;    // the player rig, tagged "Player"
        Engine::Handle<Engine::GameObject> head;      // the main camera
        Engine::Handle<Engine::GameObject> tower;     // tagged "Tower", at the arena's centre
        Engine::Handle<Engine::GameObject> floor;
        std::vector<Engine::Handle<Engine::GameObject>> walls;
        // Each with six children: three melee positions, then three shooter positions.
        std::vector<Engine::Handle<Engine::GameObject>> spawnPoints;
        // Where the scene's intro enemies stand before they are released.
        std::vector<Engine::Vector3> introPositions;
    };

    using Tuning = OrthelleTuning;

    static void Register(Engine::SceneRegistry& registry, Tuning tuning = {});
    static void Build(Engine::Scene& scene);
    // The whole arena with its enemies and player, as Build makes it, tuned by `tuning`.
    static Arena BuildTuned(Engine::Scene& scene, const Tuning& tuning);
    // The arena without its enemies.
    static Arena BuildArena(Engine::Scene& scene);
};

}  // namespace Orthelle::Content
