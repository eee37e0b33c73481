#pragma once
// Scene content of the boss's attacks: the attack hub on the boss with its rocket-fish spawner, idle
// points and goo nozzle, the phase-three projectile spawners along its body, and their pools; the ink
// over the player's view; and the track's traps (a trap door that fires while open, a volume in a
// module that wakes its children when the boss swims through).
//
// The pools sit at the scene's root, not under the boss: their copies fly free of it once spawned.
#include <vector>

#include "engine/math/Math.h"

namespace Engine {
class GameObject;
class Scene;
class Timeline;
}  // namespace Engine

namespace QuorvexVR::Application::Pools {
class Pool;
}

namespace Thalvor::Environment {
class LevelController;
}
namespace Thalvor::Player {
class PlayerControl;
}

namespace Thalvor::Boss {
class BossAttack;
class BossMovement;
class BossProjectileSpawn;
class HomingFishSpawner;
class InkSplashScript;
class LevelModuleBossTrigger;
class TrapDoorScript;
}  // namespace Thalvor::Boss

namespace Thalvor::Content {

class BossAttackContent {
public:
    // The largest swarm gathers at this many points; the fish pool holds two such swarms, since
    // volleys overlap.
    static constexpr int IdlePoints = 6;
    static constexpr int FishPoolSize = 2 * IdlePoints;
    static constexpr int EffectPoolSize = 4;
    static constexpr int GooPoolSize = 8;
    static constexpr int DriftPoolSize = 12;
    static constexpr int PhaseThreeSpawners = 2;
    // The last cave's trap doors, what they fire, and the homing projectiles.
    static constexpr int TrapDoors = 3;
    static constexpr int TrapShotPoolSize = 9;
    static constexpr int HomingPoolSize = 2;
    static constexpr float HomingSeconds = 6.0f;
    // Time's scale, and how long, when the player comes up to the caverns' rockfall, and how near.
    static constexpr float CollapseSlowDownScale = 0.5f, CollapseSlowDownSeconds = 1.0f, CollapseSlowDownRange = 60.0f;
    // The fish's volume: the trident, held out in front, strikes a fish met head-on before it comes
    // within its hit distance of the camera; one that closes from the side hits.
    static constexpr float FishRadius = 21.0f;

    // What the boss behaviour and the player side need of the attacks.
    struct Links {
        Boss::BossMovement* movement = nullptr;
        Player::PlayerControl* player = nullptr;
        Environment::LevelController* controller = nullptr;
    };
    struct Attacks {
        Boss::BossAttack* hub = nullptr;
        Boss::HomingFishSpawner* fish = nullptr;
        Boss::BossProjectileSpawn* goo = nullptr;
        std::vector<Boss::BossProjectileSpawn*> phaseThree;
        QuorvexVR::Application::Pools::Pool* fishPool = nullptr;
        QuorvexVR::Application::Pools::Pool* gooPool = nullptr;
        QuorvexVR::Application::Pools::Pool* driftPool = nullptr;
    };

    // The hub on the boss's own object (the behaviour takes it from there), the rest below it.
    static Attacks Build(Engine::Scene& scene, Engine::GameObject& boss, const Links& links);
    // The ink canvas in front of the player's eyes, hidden until the boss inks.
    static Boss::InkSplashScript& BuildInk(Engine::GameObject& camera);
    // A trap door at `at` below `parent`, firing drifting projectiles from `pool` while open.
    static Boss::TrapDoorScript& BuildTrapDoor(Engine::GameObject& parent, const Engine::Vector3& at,
                                               QuorvexVR::Application::Pools::Pool& pool);
    // A volume at `at` below `module` whose children (inactive until the boss swims through) are the
    // caller's to add.
    static Boss::LevelModuleBossTrigger& BuildModuleBossTrigger(Engine::GameObject& module, const Engine::Vector3& at,
                                                                const Engine::Vector3& size);

    // The last cave's traps: trap doors on its floor, between its mouth and the outro, that fire
    // `shots` while open. They wake when the boss swims into the cave, and the boss launches a
    // homing projectile from `homing` back at the player as it does.
    static void BuildLairTraps(Engine::GameObject& module, const Engine::Vector3& size, QuorvexVR::Application::Pools::Pool& shots,
                               QuorvexVR::Application::Pools::Pool* homing, Engine::GameObject* boss);
    // The mouth of the caverns: the boss breaking through brings rocks down from the roof, and time
    // slows once as the player comes up to the fall.
    static Boss::LevelModuleBossTrigger& BuildCavernCollapse(Engine::GameObject& module, const Engine::Vector3& size,
                                                             Player::PlayerControl* player, Engine::GameObject* boss);
    // The boss fires one homing projectile from its back at the player, with its own velocity; none
    // when the pool has none free.
    static void LaunchHoming(Engine::GameObject& boss, QuorvexVR::Application::Pools::Pool& homing);

    static QuorvexVR::Application::Pools::Pool& BuildFishPool(Engine::Scene& scene, int size);
    static QuorvexVR::Application::Pools::Pool& BuildEffectPool(Engine::Scene& scene, const char* name, int size);
    static QuorvexVR::Application::Pools::Pool& BuildGooPool(Engine::Scene& scene, int size);
    static QuorvexVR::Application::Pools::Pool& BuildDriftPool(Engine::Scene& scene, int size);
    // Homing projectiles, each flying until its trail has burnt out (HomingSeconds).
    static QuorvexVR::Application::Pools::Pool& BuildHomingPool(Engine::Scene& scene, int size);
};

}  // namespace Thalvor::Content
