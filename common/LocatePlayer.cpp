#include "common/LocatePlayer.h"

#include "common/SharedTreeVariables.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Common {

void LocatePlayer::OnCreate() { player = Engine::Handle<Engine::GameObject>(GetWorld().FindWithTag("Player")); }

void LocatePlayer::OnBegin() {
    // Objects of a scene still being built are not found yet: a player built in the same scene is
    // looked for again once that scene is up.
    if (!player.Get()) player = Engine::Handle<Engine::GameObject>(GetWorld().FindWithTag("Player"));
    std::vector<Engine::BehaviourTree*> trees;
    GetComponents(trees);
    for (Engine::BehaviourTree* tree : trees) {
        if (tree->Group() != 0) continue;
        // The last group-0 tree found is the one written.
        bt = Engine::Handle<Engine::BehaviourTree>(tree);
        btDotToPlayer = tree->GetVariable(SharedTreeVariables::DotToPlayer);
        btDistanceToPlayer = tree->GetVariable(SharedTreeVariables::DistanceToPlayer);
    }
    if (!bt.Get()) Engine::Log::ErrorFormat("LocatePlayer on '{0}' has no behaviour tree of group 0.", Name());
}

void LocatePlayer::PhysicsTick() {
    if (!bt.Get()) return;
    const Engine::GameObject* target = player.Get();
    if (!target) {
        if (!toldMissingPlayer) Engine::Log::ErrorFormat("LocatePlayer on '{0}' finds no object tagged \"Player\".", Name());
        toldMissingPlayer = true;
        return;
    }
    const Engine::Transform& own = GetTransform();
    toPlayerVector = target->GetTransform().Position() - own.Position();
    btDotToPlayer.Set(Engine::Vector::Dot(own.Forward(), Engine::Vector::Normalize(toPlayerVector)));
    btDistanceToPlayer.Set(Engine::Vector::SqrMagnitude(toPlayerVector));
}

}  // namespace Common
