#pragma once
// Tells a behaviour tree where the player is: every physics step it writes into the group-0 tree on
// its own object the dot product of its forward direction with the direction to the player
// ("dotToPlayer": 1 ahead, -1 behind, 0 abeam) and the squared distance to the player
// ("distanceToPlayer"). The player is the first object tagged "Player" when it is created (or, when
// there is none yet, as the scene it was built in has, before its first step).
//
// Without a player or without a group-0 tree there is nothing to write: it says so once and skips its
// steps instead of failing in every one.
#include "engine/behaviourtree/BehaviourTree.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace Common {

class LocatePlayer : public Engine::Component {
public:
    LocatePlayer() = default;

    void OnCreate() override;
    void OnBegin() override;
    void PhysicsTick() override;

    Engine::GameObject* Player() const { return player.Get(); }
    const Engine::Vector3& ToPlayerVector() const { return toPlayerVector; }
    Engine::BehaviourTree* Tree() const { return bt.Get(); }

private:
    Engine::RunState<Engine::Handle<Engine::GameObject>> player;
    Engine::RunState<Engine::Vector3> toPlayerVector{Engine::Vector3(0.0f)};
    Engine::RunState<Engine::Handle<Engine::BehaviourTree>> bt;
    Engine::RunState<Engine::SharedFloat> btDotToPlayer;
    Engine::RunState<Engine::SharedFloat> btDistanceToPlayer;
    Engine::RunState<bool> toldMissingPlayer;
};

}  // namespace Common
