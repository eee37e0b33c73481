#pragma once
// Development aid on an animator state: logs when the state is entered and left.
#include "engine/animation/StateMachineBehaviour.h"

namespace Orthelle {

class StateMachineBehaviorTest : public Engine::StateMachineBehaviour {
public:
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo& state) override;
    void OnStateExit(Engine::Animator& animator, const Engine::AnimatorStateInfo& state) override;
};

}  // namespace Orthelle
