#pragma once
// The level script of "Halvek": the stages the script root switches on one after another, each
// by its own timer, from the drone waves through the turrets, the wall cannons and the shielded
// formation to the boss lasers, during which the boss phase runs, and at the end the win switch. A
// drone stage moves on early once the player has shot every drone; every stage moves on by itself
// when its time is up, so the level ends whatever the player does. Also the fixed enemies the
// stages show, and the boss's lasers.
#include "episodes/halvek/content/HalvekScene.h"

namespace Engine {
class GameObject;
class Scene;
}  // namespace Engine

namespace Halvek::Content {

class ScriptContent {
public:
    // Seconds of the level clock each stage lasts at the most.
    static constexpr float DroneStageSeconds = 18.0f;
    static constexpr float TurretStageSeconds = 16.0f;
    static constexpr float CannonStageSeconds = 16.0f;
    static constexpr float FormationStageSeconds = 18.0f;
    static constexpr float BossStageSeconds = 20.0f;
    static constexpr int TurretHealth = 150;

    // Names the autopilot and tests look for.
    static constexpr const char* FixedEnemiesName = "Fixed Enemies";
    static constexpr const char* BossName = "Boss Lasers";
    static constexpr const char* LaserBeamName = "Laser Beam";
    static constexpr const char* BossPhaseOnName = "Boss Phase On";
    static constexpr const char* BossPhaseOffName = "Boss Phase Off";

    // Builds the stages under the level script's root, whose win switch `end` the last one shows.
    static void Build(Engine::Scene& scene, HalvekScene::Level& level, Engine::GameObject& end);
};

}  // namespace Halvek::Content
