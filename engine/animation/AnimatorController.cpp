/*
 * Builds the state machine that an Animator reads: the Add calls append parameters, states and
 * transitions to the controller's lists, and each AnimatorTransition method returns its own object
 * so that conditions and timing can be chained. Everything is linked by name. The names in
 * transitions and conditions are stored unchecked, so they may be declared later, while a
 * behaviour needs its state to exist already. Nothing here removes or reorders an entry, so an
 * index once handed out keeps its meaning.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"

namespace Engine {

// Conditions accumulate rather than replace each other: If("Armed").Greater("Speed", 2) leaves two
// entries, and both must hold. The threshold of 0 is only a filler here.
AnimatorTransition& AnimatorTransition::If(std::string parameter) {
    conditions.push_back({std::move(parameter), AnimatorConditionMode::If, 0.0f});
    return *this;
}
AnimatorTransition& AnimatorTransition::IfNot(std::string parameter) {
    conditions.push_back({std::move(parameter), AnimatorConditionMode::IfNot, 0.0f});
    return *this;
}
AnimatorTransition& AnimatorTransition::Greater(std::string parameter, float threshold) {
    conditions.push_back({std::move(parameter), AnimatorConditionMode::Greater, threshold});
    return *this;
}
AnimatorTransition& AnimatorTransition::Less(std::string parameter, float threshold) {
    conditions.push_back({std::move(parameter), AnimatorConditionMode::Less, threshold});
    return *this;
}
// The whole number shares the float threshold field with Greater and Less, so Equals("Combo", 3)
// is kept as 3.0.
AnimatorTransition& AnimatorTransition::Equals(std::string parameter, int value) {
    conditions.push_back({std::move(parameter), AnimatorConditionMode::Equals, static_cast<float>(value)});
    return *this;
}
AnimatorTransition& AnimatorTransition::NotEqual(std::string parameter, int value) {
    conditions.push_back({std::move(parameter), AnimatorConditionMode::NotEqual, static_cast<float>(value)});
    return *this;
}
// The separate flag lets 0 be a real exit time. ExitTime(0.75) waits for three quarters of the
// first pass.
AnimatorTransition& AnimatorTransition::ExitTime(float normalizedTime) {
    hasExitTime = true;
    exitTime = normalizedTime;
    return *this;
}
AnimatorTransition& AnimatorTransition::Duration(float seconds) {
    // A negative duration becomes 0, so stored fades never run backwards.
    duration = seconds < 0.0f ? 0.0f : seconds;
    return *this;
}

// Names are unique across all types: after AddFloat("Speed"), AddInt("Speed") logs and leaves the
// float with its default untouched.
void AnimatorController::AddParameter(AnimatorParameter parameter) {
    parameter.hash = Animator::StringToHash(parameter.name);
    for (const auto& p : parameters) {
        if (p.name == parameter.name) {
            Log::Error(fmt::format("Animator controller '{0}' already has a parameter '{1}'.", name, p.name));
            return;
        }
    }
    parameters.push_back(std::move(parameter));
}

void AnimatorController::AddFloat(std::string parameter, float defaultValue) {
    AnimatorParameter p;
    p.name = std::move(parameter);
    p.type = AnimatorParameterType::Float;
    p.defaultFloat = defaultValue;
    AddParameter(std::move(p));
}
void AnimatorController::AddInt(std::string parameter, int defaultValue) {
    AnimatorParameter p;
    p.name = std::move(parameter);
    p.type = AnimatorParameterType::Int;
    p.defaultInt = defaultValue;
    AddParameter(std::move(p));
}
void AnimatorController::AddBool(std::string parameter, bool defaultValue) {
    AnimatorParameter p;
    p.name = std::move(parameter);
    p.type = AnimatorParameterType::Bool;
    p.defaultBool = defaultValue;
    AddParameter(std::move(p));
}
void AnimatorController::AddTrigger(std::string parameter) {
    AnimatorParameter p;
    p.name = std::move(parameter);
    p.type = AnimatorParameterType::Trigger;
    AddParameter(std::move(p));
}

// The reference points into the vector, so use it before the next AddState call, which may move
// the states.
AnimatorState& AnimatorController::AddState(std::string stateName, std::shared_ptr<const AnimationClip> clip,
                                            float speed) {
    states.push_back(AnimatorState{std::move(stateName), std::move(clip), speed, {}});
    return states.back();
}

void AnimatorController::AddBehaviour(std::string_view stateName, std::shared_ptr<StateMachineBehaviour> behaviour) {
    const int i = StateIndex(stateName);
    if (i < 0) {
        Log::Error(fmt::format("Animator controller '{0}' has no state '{1}' for a behaviour.", name, stateName));
        return;
    }
    states[static_cast<std::size_t>(i)].behaviours.push_back(std::move(behaviour));
}

// The static empty string gives the returned reference something to refer to when there are no
// states. A name set explicitly is returned even if no state bears it.
const std::string& AnimatorController::DefaultState() const {
    static const std::string none;
    if (!defaultState.empty()) return defaultState;
    return states.empty() ? none : states.front().name;
}

const AnimatorState* AnimatorController::FindState(std::string_view stateName) const {
    const int i = StateIndex(stateName);
    return i < 0 ? nullptr : &states[static_cast<std::size_t>(i)];
}

// With duplicate names the earliest state is found, and FindState and AddBehaviour follow suit.
int AnimatorController::StateIndex(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// Finish chaining on the returned reference before adding another transition, since growth of the
// vector may move this one.
AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    transitions.push_back(std::move(t));
    return transitions.back();
}

AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to) { return AddTransition("", std::move(to)); }

}  // namespace Engine
