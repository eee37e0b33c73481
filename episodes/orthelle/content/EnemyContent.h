#pragma once
// Scene content of the arena's enemies, built onto the arena: the wave and enemy managers, a spawn
// point component on each of the arena's spawn points, the player's body volumes the enemies strike
// and crowd, the navigation mesh over the floor, the melee and shooter templates with their pools
// (each shooter with its own pool of projectiles), the hit-effect pools and the scene's intro enemies.
// Every enemy is made here, before play: nothing is created during a match.
#include <memory>

#include "episodes/orthelle/content/OrthelleScene.h"

namespace Engine {
class AnimatorController;
class GameObject;
class Scene;
}  // namespace Engine

namespace Orthelle::Content {

class EnemyContent {
public:
    // Pools hold more than the living-enemy cap (10) allows, since the delayed members of a group are
    // spawned without testing it again; a dry pool spawns nothing.
    static constexpr int MeleePoolSize = 12;
    static constexpr int ShooterPoolSize = 12;
    static constexpr int ProjectilesPerShooter = 5;
    static constexpr int EffectPoolSize = 8;
    static constexpr int IntroMelee = 3;
    static constexpr int IntroShooters = 1;
    // A shot at the default 0.2 m/s covers 2.4 m in its 12 seconds; the arena's shots must cross it.
    static constexpr float ProjectileSpeed = 6.0f;
    // How long the voice of an enemy's one-shot sound lasts.
    static constexpr double OneShotSoundLength = 1.0;

    enum class Kind { Melee, Shooter };

    static void Build(Engine::Scene& scene, const OrthelleScene::Arena& arena);

    // One enemy, inactive, under `parent`; pooled when `pooled`.
    static Engine::GameObject& BuildEnemy(Engine::GameObject& parent, Kind kind, bool pooled,
                                          const std::shared_ptr<const Engine::AnimatorController>& controller);
    // The states, clips and parameters the enemies' movement and attacks play by name.
    static std::shared_ptr<const Engine::AnimatorController> BuildController();
};

}  // namespace Orthelle::Content
