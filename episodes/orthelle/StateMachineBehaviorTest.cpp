/*
 * Both callbacks ignore their arguments and log fixed text, so the messages don't tell which
 * animator or state fired.
 */
#include "episodes/orthelle/StateMachineBehaviorTest.h"

#include "engine/core/Log.h"

namespace Orthelle {

void StateMachineBehaviorTest::OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo&) {
    Engine::Log::Info("State Entered.");
}

void StateMachineBehaviorTest::OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo&) {
    Engine::Log::Info("State Exited.");
}

}  // namespace Orthelle
