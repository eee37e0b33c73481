#pragma once
// Scene content of the turret level "Halvek": the game manager, the gameplay hub with its score
// keeper and pools, the player with both arm cannons, their shields and the heads-up display, the
// play area, and the level script under the game manager's starter. The script plays on the level
// clock: when it is over its win switch ends the level.
#include <string>
#include <vector>

#include "engine/core/Handle.h"

namespace Engine {
class GameObject;
class Scene;
class SceneRegistry;
class World;
}  // namespace Engine

namespace Halvek {
class HalvekGameManager;
class HalvekGameplayManager;
class HalvekPlayer;
class HalvekScoreManager;
class HalvekWeapon;
}  // namespace Halvek

namespace Halvek::Content {

// Level settings a run may change; the defaults are the game's.
struct HalvekTuning {
    // Above 0: the level's waves are left out and a stand-in script wins this many seconds of the
    // level clock after play begins (a quiet level for tests).
    float scriptSeconds = 0.0f;
};

class HalvekScene {
public:
    static constexpr const char* SceneName = "Halvek";
    // The episode's timeline, which everything waits on: the level clock, under the game clock.
    static constexpr const char* LevelClock = "Level";
    // Layers named here when the first scene left them unnamed.
    static constexpr const char* ProjectileLayer = "HalvekProjectile";
    // What the drones' forward rays see and steer round.
    static constexpr const char* EnvironmentLayer = "Environment";
    static constexpr int IgnoreRaycastLayer = 2;
    // Tags of the two sides: each side's shots pass through its own colliders.
    static constexpr const char* PlayerTag = "Player";
    static constexpr const char* EnemyTag = "Enemy";
    // The play area's half extents around the player, in metres.
    static constexpr float PlayAreaHalfWidth = 1.5f;
    static constexpr float PlayAreaHeight = 3.0f;
    static constexpr float EyeHeight = 1.6f;

    // What the parts of the scene are built onto, and what tests reach. Handles, since a test keeps
    // the level for the whole run: what the run destroys reads as gone.
    struct Level {
        Engine::Handle<Engine::GameObject> managers;  // the game manager's object
        Engine::Handle<Engine::GameObject> gameplay;  // the gameplay hub's object; its children go at the end
        Engine::Handle<Engine::GameObject> player;    // the rig, carrying the player
        Engine::Handle<Engine::GameObject> head;      // the main camera
        Engine::Handle<Engine::GameObject> rightArm;
        Engine::Handle<Engine::GameObject> leftArm;
        Engine::Handle<Engine::GameObject> hud;
        Engine::Handle<Engine::GameObject> levelScript;
        Engine::Handle<Engine::GameObject> playArea;
        Engine::Handle<HalvekGameManager> gameManager;
        Engine::Handle<HalvekGameplayManager> gameplayManager;
        Engine::Handle<HalvekScoreManager> scoreManager;
        Engine::Handle<HalvekPlayer> halvekPlayer;
    };

    static void Register(Engine::SceneRegistry& registry, HalvekTuning tuning = {});
    static void Build(Engine::Scene& scene);
    static Level BuildTuned(Engine::Scene& scene, const HalvekTuning& tuning);

    // The lists the episode reads without a check at every use: the objects hidden on a loss, each
    // arm's weapons (Basic and Sonic, and Electric third), and a ShieldHaptic on every shield
    // collider. Each fault found, as a line; none for a sound level.
    static std::vector<std::string> Validate(const Level& level);
};

}  // namespace Halvek::Content
