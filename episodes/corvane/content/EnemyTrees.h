#pragma once
// The enemy cars' behaviour trees, as scene code.
//
// Speed tree (group 0, on the car's root, fed by LocatePlayer): "speed" is the base speed, raised by
// catchUp while the player is ahead and further than bandDistance, lowered by holdBack while the
// player is behind and that far: the enemies keep near the player (rubber-banding).
//
// Steering tree (group 1, beside the NavRayCaster, fed by its rays): "steerOffset" steers away from a
// side whose ray is blocked while the other side's is clear (left blocked: to the right), passes an
// obstacle straight ahead on its right, and with no ray blocked turns away from a car the driver
// touched (the driver's AvoidPathOffset, which a contact sets to the car's wander distance); it is 0
// otherwise, and while both sides are blocked.
namespace Engine {
class BehaviourTree;
class GameObject;
}  // namespace Engine

namespace Corvane::Content {

struct EnemyTuning;

class EnemyTrees {
public:
    static Engine::BehaviourTree& AddSpeedTree(Engine::GameObject& car, const EnemyTuning& tuning);
    static Engine::BehaviourTree& AddSteeringTree(Engine::GameObject& sensors, const EnemyTuning& tuning);
};

}  // namespace Corvane::Content
