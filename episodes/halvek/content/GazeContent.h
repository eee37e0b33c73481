#pragma once
// What the level's reticle selects to fire the gaze bursts. Every enemy's hit volume carries the
// gaze target: the flocking drones' bodies on their own layer, the shielded drones' bodies and the
// turrets' and wall cannons' hulls on the enemies' layer. The head's camera casts the reticle's ray
// on those two layers alone. The pointer's ray leaves the hand beside the arm cannon: on every layer
// the player's own shots would cross it first and take the target, and the trigger press with it,
// from the enemy; a drone's shield bubble, a cannon's door or a laser would stop it short as well.
// The level's reticles going idle stop the weapon holder's arm a moment later.
namespace Engine {
class GameObject;
class PhysicsRaycaster;
}  // namespace Engine

namespace Halvek {
class HalvekGameManager;
class HalvekWeapon;
}  // namespace Halvek

namespace Halvek::Content {

class GazeContent {
public:
    static constexpr const char* EnemyLayer = "HalvekEnemy";

    // Makes the object carrying an enemy's hit volume a gaze target; with `enemyLayer`, it also moves
    // to the enemies' layer (a flocking drone's body keeps the drones' own).
    static void Target(Engine::GameObject& hitVolume, bool enemyLayer = true);
    // The event ray of the head's camera over the enemies' layers.
    static Engine::PhysicsRaycaster& Camera(Engine::GameObject& head);
    // Binds the state event of the game manager's reticle templates, so every reticle made from them
    // hands its state to `weapon`'s TimedStopFiring: the pointer leaving an enemy for empty space,
    // or a reticle made anew (it starts idle), stops the arm once the countdown has run.
    static void StopOnIdle(HalvekGameManager& game, HalvekWeapon& weapon);
};

}  // namespace Halvek::Content
