#pragma once
// The state machine an Animator runs: declared parameters with defaults, states that each play a
// clip, and transitions chosen by parameter conditions. A shared asset: animators keep their own
// run-time values and only read this.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/StateMachineBehaviour.h"

namespace Engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Bool;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0.0f;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // none: an empty state of length 0
    float speed = 1.0f;
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;  // called in this order
};

// From `from` ("" for any state) to `to` once every condition holds and, with an exit time, the
// current state has reached that normalised time. `duration` is the cross-fade in seconds.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.0f;
    float duration = 0.0f;
    bool canTransitionToSelf = false;  // any-state transitions only

    AnimatorTransition& If(std::string parameter);
    AnimatorTransition& IfNot(std::string parameter);
    AnimatorTransition& Greater(std::string parameter, float threshold);
    AnimatorTransition& Less(std::string parameter, float threshold);
    AnimatorTransition& Equals(std::string parameter, int value);
    AnimatorTransition& NotEqual(std::string parameter, int value);
    AnimatorTransition& ExitTime(float normalizedTime);
    AnimatorTransition& Duration(float seconds);
};

class AnimatorController {
public:
    explicit AnimatorController(std::string name = "Controller") : name(std::move(name)) {}

    const std::string& Name() const { return name; }

    void AddFloat(std::string parameter, float defaultValue = 0.0f);
    void AddInt(std::string parameter, int defaultValue = 0);
    void AddBool(std::string parameter, bool defaultValue = false);
    void AddTrigger(std::string parameter);
    const std::vector<AnimatorParameter>& Parameters() const { return parameters; }

    // The first state added is the default one unless SetDefaultState names another.
    AnimatorState& AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip = nullptr,
                            float speed = 1.0f);
    void SetDefaultState(std::string stateName) { defaultState = std::move(stateName); }
    // Attaches a behaviour to a state added before; an unknown state logs.
    void AddBehaviour(std::string_view stateName, std::shared_ptr<StateMachineBehaviour> behaviour);
    const std::string& DefaultState() const;
    const std::vector<AnimatorState>& States() const { return states; }
    const AnimatorState* FindState(std::string_view stateName) const;
    int StateIndex(std::string_view stateName) const;  // -1 when none

    // Transitions are checked in the order added, any-state ones before the current state's.
    AnimatorTransition& AddTransition(std::string from, std::string to);
    AnimatorTransition& AddAnyStateTransition(std::string to);
    const std::vector<AnimatorTransition>& Transitions() const { return transitions; }

private:
    void AddParameter(AnimatorParameter parameter);

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;
};

}  // namespace Engine
