#pragma once
// The turret level's pools: enemy and turret shots, the player's Basic and Sonic projectiles, and the
// effects (Sonic impacts, hit impacts of both sides, enemy deaths, muzzle flashes), each made before
// play from an inactive template and handed to the gameplay hub. The drone pools (flock controllers,
// drones, drone shields) come with the drones' own content.
#include <string>

#include "episodes/halvek/content/HalvekScene.h"

namespace QuorvexVR::Application::Pools {
class Pool;
}

namespace Halvek::Content {

struct PoolSizes {
    int enemyShots = 40;
    int turretShots = 30;
    int playerBeams = 40;
    int playerSonics = 12;
    int sonicEffects = 12;
    int deathEffects = 20;
    int playerImpacts = 30;
    int enemyImpacts = 30;
    int muzzleFlashes = 20;
};

class PoolContent {
public:
    // Enemy shots fly a frame's distance at this speed, hit for this much and last this long.
    static constexpr float EnemyShotSpeed = 0.12f;
    static constexpr int EnemyShotDamage = 10;
    static constexpr int TurretShotDamage = 15;
    static constexpr float EnemyShotLife = 8.0f;
    static constexpr float PlayerBeamSpeed = 0.5f;
    static constexpr float PlayerBeamLife = 1.5f;
    static constexpr float PlayerSonicSpeed = 0.25f;
    static constexpr float PlayerSonicLife = 2.5f;
    static constexpr float EffectSeconds = 1.0f;

    // A Fixed pool of `size` copies of the inactive `memberTemplate`, on a child of `pools`.
    static QuorvexVR::Application::Pools::Pool& MakePool(Engine::GameObject& pools, const std::string& name,
                                                         Engine::GameObject& memberTemplate, int size);

    // Builds the pools under the gameplay hub's object and sets them on the hub.
    static void Build(HalvekScene::Level& level, int projectileLayer, const PoolSizes& sizes = {});
};

}  // namespace Halvek::Content
