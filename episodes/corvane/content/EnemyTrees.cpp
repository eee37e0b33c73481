/*
 * Gives an enemy car its two decisions, how fast to go and how far to steer off its path, as two
 * behaviour trees. Each tree declares its variables once and then works its output out afresh on
 * every tick from the inputs others write into it, so neither carries a decision over. The tick
 * functions hold copies of the tuning numbers, so the tuning need not outlive the call.
 */
#include "episodes/corvane/content/EnemyTrees.h"

#include <cmath>

#include "common/SharedTreeVariables.h"
#include "engine/behaviourtree/BehaviourTree.h"
#include "engine/core/GameObject.h"
#include "episodes/corvane/car/ai/CarAiControl.h"
#include "episodes/corvane/content/CarContent.h"

namespace Corvane::Content {

namespace Shared = Common::SharedTreeVariables;

Engine::BehaviourTree& EnemyTrees::AddSpeedTree(Engine::GameObject& car, const EnemyTuning& tuning) {
    auto& tree = car.AddComponent<Engine::BehaviourTree>();
    tree.SetGroup(0);
    const auto dot = tree.AddVariable(Shared::DotToPlayer, 0.0f);
    const auto distance = tree.AddVariable(Shared::DistanceToPlayer, 0.0f);
    const auto speed = tree.AddVariable(Shared::Speed, tuning.baseSpeed);
    // Squaring the band here spares a square root on each tick: a band of 30 m is compared as 900.
    // A dot of exactly 0 counts as behind.
    const float band = tuning.bandDistance * tuning.bandDistance;  // LocatePlayer gives squared distances
    const float base = tuning.baseSpeed, ahead = tuning.catchUp, behind = tuning.holdBack;
    tree.SetTick([=](Engine::BehaviourTree& t) {
        float aim = base;
        if (t.Get(distance) > band) aim += t.Get(dot) > 0.0f ? ahead : -behind;
        t.Set(speed, aim);
    });
    return tree;
}

Engine::BehaviourTree& EnemyTrees::AddSteeringTree(Engine::GameObject& sensors, const EnemyTuning& tuning) {
    auto& tree = sensors.AddComponent<Engine::BehaviourTree>();
    tree.SetGroup(1);
    const auto left = tree.AddVariable(Shared::IsLeftHitting, false);
    const auto right = tree.AddVariable(Shared::IsRightHitting, false);
    const auto centre = tree.AddVariable(Shared::IsCenterHitting, false);
    const auto offset = tree.AddVariable(Shared::SteerOffset, 0.0f);
    const float away = tuning.steerAway;
    tree.SetTick([=](Engine::BehaviourTree& t) {
        const bool l = t.Get(left), r = t.Get(right);
        float steer = 0.0f;
        if (l != r) {
            steer = l ? away : -away;
        } else if (!l && t.Get(centre)) {
            steer = away;
        } else if (!l) {
            // The driver's offset after touching another car is its wander distance, far above any
            // steering offset this tree gives.
            const auto* driver = t.GetComponentInParent<Car::Ai::CarAiControl>();
            // Without a driver above this object the offset reads as 0 and the car holds its path.
            // An offset of 1 or less is taken as ordinary steering, not as a contact.
            const float touched = driver ? driver->AvoidPathOffset() : 0.0f;
            if (std::abs(touched) > 1.0f) steer = touched > 0.0f ? away : -away;
        }
        t.Set(offset, steer);
    });
    return tree;
}

}  // namespace Corvane::Content
