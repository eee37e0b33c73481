#pragma once
// The turret level's player: the rig with its hit points, the head with its collider, the low-health
// vignette and the off-screen indicators, the dodge volume and the melee range, two arms each with an
// arm cannon (Basic, Sonic and Electric), a shield, a radial selector and haptic patterns, the health
// gauge, and the player's sounds.
#include "episodes/halvek/content/HalvekScene.h"

namespace Halvek::Content {

class PlayerContent {
public:
    // The arms' weapons as the scene sets them.
    static constexpr int BasicDamage = 10;
    static constexpr float BasicFireRate = 0.1f;
    static constexpr float BasicSpreadStep = 0.5f;
    static constexpr float BasicMaxSpread = 2.0f;
    static constexpr int SonicDamage = 25;
    static constexpr float SonicFireRate = 0.5f;

    // Builds the player onto the level; level.managers and level.gameplay must be there.
    static void Build(Engine::Scene& scene, HalvekScene::Level& level);
};

}  // namespace Halvek::Content
