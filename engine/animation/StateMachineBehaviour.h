#pragma once
// Code attached to an animator state, called as the state is entered and left: entry on the first
// advance in which the state plays (as a cross-fade into it begins, or after a Play), exit on the
// advance in which it stops playing (as a cross-fade out of it ends, or after a Play of another state).
// Of one change, exits come before entries. A behaviour belongs to the controller asset and so is shared
// by every animator running it: it keeps no per-animator state and reads the animator it is given.
namespace Engine {

class Animator;
struct AnimatorStateInfo;

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
};

}  // namespace Engine
