/*
 * Runs a state machine over clips: parameters drive transitions, and the state playing, or the two
 * states of a fade, write their clips' values onto the object. Advance is the frame step: it
 * chooses a transition, moves time, works out root motion, samples values, and only then fires
 * events. Event handlers and state behaviours may call Play or CrossFade in the middle of that
 * step, so two counters guard it: `serial` grows with every change of state and stops stale
 * events, and `instances` gives each entry into a state its own number. Names are resolved to
 * indices once and cached, as are the track bindings used for sampling.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

// This is the 32-bit FNV-1a hash. The result is often negative as an int (a name without
// characters gives -2128831035), so a hash must not be tested for being below zero.
int Animator::StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        // Going through an unsigned byte keeps characters above 127 from being sign-extended into
        // the upper bits, which would make the hash depend on the platform's char.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

// Runs lazily from the setters, getters, Play, CrossFade and Advance, so parameters can be used
// before the first frame. Without a controller it leaves `started` false and tries again at the
// next call. Slot i of `values` belongs to parameter i of the controller.
void Animator::EnsureStarted() {
    if (started || !controller) return;
    started = true;
    const auto& parameters = controller->Parameters();
    values.resize(parameters.size());
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        values[i].f = parameters[i].defaultFloat;
        values[i].i = parameters[i].defaultInt;
        values[i].b = parameters[i].defaultBool;
    }
    current = Enter(controller->StateIndex(controller->DefaultState()), 0.0f, AnimationClip::EntryTime);
}

// The fresh instance number tells two entries into the same state apart, which the state index
// alone cannot do; SyncBehaviours depends on it.
Animator::Playing Animator::Enter(int state, float time, float eventFrom) {
    return Playing{state, time, eventFrom, ++instances};
}

// The first parameter of that name wins; -1 covers both an unknown name and an absent controller,
// and SetValue and GetValue turn it into a warning.
int Animator::ParameterIndex(std::string_view name) const {
    if (!controller) return -1;
    const auto& parameters = controller->Parameters();
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int Animator::ParameterIndex(int hash) const {
    if (!controller) return -1;
    const auto& parameters = controller->Parameters();
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].hash == hash) return static_cast<int>(i);
    return -1;
}

namespace {

bool Compatible(AnimatorParameterType stored, AnimatorParameterType asked) {
    if (stored == asked) return true;
    // Bool and trigger share the read and write calls, as content expects.
    const auto boolish = [](AnimatorParameterType t) {
        return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
    };
    return boolish(stored) && boolish(asked);
}

}  // namespace

void Animator::SetValue(int index, std::string_view nameForLog, AnimatorParameterType type, Value value) {
    // Must come before the write: starting later would replace the value just set with the
    // parameter's default.
    EnsureStarted();
    if (index < 0 || !controller) {
        Log::Warning(fmt::format("Parameter '{0}' does not exist on the animator of '{1}'.", nameForLog, Name()));
        return;
    }
    const auto& parameter = controller->Parameters()[static_cast<std::size_t>(index)];
    if (!Compatible(parameter.type, type)) {
        Log::Warning(fmt::format("Parameter '{0}' on the animator of '{1}' is of another type.", nameForLog, Name()));
        return;
    }
    Value& v = values[static_cast<std::size_t>(index)];
    // Only the field of the asked type is written. Bool and trigger share `b`, so SetBool on a
    // trigger arms it just as SetTrigger does.
    switch (type) {
        case AnimatorParameterType::Float: v.f = value.f; break;
        case AnimatorParameterType::Int: v.i = value.i; break;
        case AnimatorParameterType::Bool:
        case AnimatorParameterType::Trigger: v.b = value.b; break;
    }
}

Animator::Value Animator::GetValue(int index, std::string_view nameForLog, AnimatorParameterType type) const {
    // Reading also starts the animator, hence the cast: a getter called before the first frame
    // returns the controller's default.
    const_cast<Animator*>(this)->EnsureStarted();
    if (index < 0 || !controller) {
        Log::Warning(fmt::format("Parameter '{0}' does not exist on the animator of '{1}'.", nameForLog, Name()));
        return {};
    }
    const auto& parameter = controller->Parameters()[static_cast<std::size_t>(index)];
    if (!Compatible(parameter.type, type)) {
        Log::Warning(fmt::format("Parameter '{0}' on the animator of '{1}' is of another type.", nameForLog, Name()));
        return {};
    }
    return values[static_cast<std::size_t>(index)];
}

void Animator::SetBool(std::string_view name, bool value) {
    SetValue(ParameterIndex(name), name, AnimatorParameterType::Bool, Value{0.0f, 0, value});
}
void Animator::SetBool(int hash, bool value) {
    SetValue(ParameterIndex(hash), std::to_string(hash), AnimatorParameterType::Bool, Value{0.0f, 0, value});
}
bool Animator::GetBool(std::string_view name) const {
    return GetValue(ParameterIndex(name), name, AnimatorParameterType::Bool).b;
}
bool Animator::GetBool(int hash) const {
    return GetValue(ParameterIndex(hash), std::to_string(hash), AnimatorParameterType::Bool).b;
}
void Animator::SetFloat(std::string_view name, float value) {
    SetValue(ParameterIndex(name), name, AnimatorParameterType::Float, Value{value, 0, false});
}
void Animator::SetFloat(int hash, float value) {
    SetValue(ParameterIndex(hash), std::to_string(hash), AnimatorParameterType::Float, Value{value, 0, false});
}
float Animator::GetFloat(std::string_view name) const {
    return GetValue(ParameterIndex(name), name, AnimatorParameterType::Float).f;
}
float Animator::GetFloat(int hash) const {
    return GetValue(ParameterIndex(hash), std::to_string(hash), AnimatorParameterType::Float).f;
}
void Animator::SetInteger(std::string_view name, int value) {
    SetValue(ParameterIndex(name), name, AnimatorParameterType::Int, Value{0.0f, value, false});
}
void Animator::SetInteger(int hash, int value) {
    SetValue(ParameterIndex(hash), std::to_string(hash), AnimatorParameterType::Int, Value{0.0f, value, false});
}
int Animator::GetInteger(std::string_view name) const {
    return GetValue(ParameterIndex(name), name, AnimatorParameterType::Int).i;
}
int Animator::GetInteger(int hash) const {
    return GetValue(ParameterIndex(hash), std::to_string(hash), AnimatorParameterType::Int).i;
}
// The trigger stays armed over any number of frames until a transition that tests it is taken (see
// ChooseTransition) or ResetTrigger clears it.
void Animator::SetTrigger(std::string_view name) {
    SetValue(ParameterIndex(name), name, AnimatorParameterType::Trigger, Value{0.0f, 0, true});
}
void Animator::SetTrigger(int hash) {
    SetValue(ParameterIndex(hash), std::to_string(hash), AnimatorParameterType::Trigger, Value{0.0f, 0, true});
}
void Animator::ResetTrigger(std::string_view name) {
    SetValue(ParameterIndex(name), name, AnimatorParameterType::Trigger, Value{0.0f, 0, false});
}
void Animator::ResetTrigger(int hash) {
    SetValue(ParameterIndex(hash), std::to_string(hash), AnimatorParameterType::Trigger, Value{0.0f, 0, false});
}
bool Animator::HasParameter(std::string_view name) const { return ParameterIndex(name) >= 0; }

// Seconds at speed 1, not divided by the state's speed. Zero stands for a state without a clip,
// and callers that divide by the length check for it.
float Animator::StateLength(int state) const {
    if (!controller || state < 0) return 0.0f;
    const auto& s = controller->States()[static_cast<std::size_t>(state)];
    return s.clip ? s.clip->Length() : 0.0f;
}

// Cuts to the state at once and drops any fade in progress. The start is a fraction of the state's
// length: 0.25 of a 4 s clip starts at 1 s. Negative fractions count as 0, and a state without
// length starts at 0 whatever is asked.
void Animator::Play(std::string_view stateName, float normalizedTime) {
    EnsureStarted();
    const int state = controller ? controller->StateIndex(stateName) : -1;
    if (state < 0) {
        Log::Error(fmt::format("Animator on '{0}': state '{1}' could not be found.", Name(), stateName));
        return;
    }
    const float time = std::max(0.0f, normalizedTime) * StateLength(state);
    // Starting part way in, events up to and including the start time count as passed; starting at
    // 0 uses EntryTime, so that events at time 0 still fire.
    current = Enter(state, time, time > 0.0f ? time : AnimationClip::EntryTime);
    next = -1;
    ++serial;
}

void Animator::CrossFade(std::string_view stateName, float duration) {
    EnsureStarted();
    const int state = controller ? controller->StateIndex(stateName) : -1;
    if (state < 0) {
        Log::Error(fmt::format("Animator on '{0}': state '{1}' could not be found.", Name(), stateName));
        return;
    }
    StartTransition(state, duration);
}

// Shared by CrossFade and ChooseTransition, which both check the state index first. Raising
// `serial` even for an immediate cut lets FireWindow notice a change made by an event handler.
void Animator::StartTransition(int state, float duration) {
    ++serial;
    // A fade that interrupts another continues from the state it was fading into.
    if (next >= 0) current = nextPlaying;
    // The negated test sends a NaN duration down the immediate path too, so a fade that starts has
    // a duration above zero.
    if (!(duration > 0.0f)) {
        current = Enter(state, 0.0f, AnimationClip::EntryTime);
        next = -1;
        return;
    }
    next = state;
    nextPlaying = Enter(state, 0.0f, AnimationClip::EntryTime);
    fadeDuration = duration;
    fadeElapsed = 0.0f;
    // Cleared before the early return below, so start values of an earlier fade cannot leak into
    // this one.
    fadeFrom.clear();
    const auto& clip = controller->States()[static_cast<std::size_t>(state)].clip;
    if (!clip) return;
    GameObject& root = GetGameObject();
    nextBinding.Bind(root, clip);
    const auto& tracks = clip->Tracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        float value = 0.0f;
        // The fade starts from what the object holds now, not from the old clip, so interrupting a
        // fade half way does not make values jump. A property that cannot be read starts from the
        // new clip's own first value. One value is pushed per track, which keeps `fadeFrom`
        // aligned with the track indices.
        if (!nextBinding.Read(root, i, value)) value = tracks[i].Evaluate(0.0f);
        fadeFrom.push_back(value);
    }
}

// Flattens the controller's name-based transitions into index arrays, rebuilt when the controller
// or one of its four counts differs. The candidates of state s lie from firstCandidate[s] up to,
// but not including, firstCandidate[s + 1]; with three candidates for state 0 and two for state 1,
// firstCandidate is 0, 3, 5. The parameter indices for the conditions of transition t start at
// firstCondition[t].
void Animator::Transitions::Resolve(const std::shared_ptr<const AnimatorController>& of) {
    const auto& all = of->Transitions();
    std::size_t conditionCount = 0;
    for (const auto& transition : all) conditionCount += transition.conditions.size();
    if (controller == of && parameters == of->Parameters().size() && states == of->States().size() &&
        transitions == all.size() && conditions == conditionCount)
        return;
    controller = of;
    parameters = of->Parameters().size();
    states = of->States().size();
    transitions = all.size();
    conditions = conditionCount;
    target.clear();
    firstCondition.clear();
    parameter.clear();
    candidates.clear();
    firstCandidate.clear();
    const auto& stateList = of->States();
    for (std::size_t s = 0; s < states; ++s) {
        firstCandidate.push_back(candidates.size());
        // Pass 0 takes the transitions that leave from any state, pass 1 those of this state.
        // ChooseTransition takes the first match, so any-state transitions have priority, and
        // within a pass the controller's order decides.
        for (int pass = 0; pass < 2; ++pass) {
            for (std::size_t t = 0; t < transitions; ++t) {
                const AnimatorTransition& transition = all[t];
                const bool anyState = transition.from.empty();
                if (anyState != (pass == 0)) continue;
                if (!anyState && transition.from != stateList[s].name) continue;
                if (anyState && transition.to == stateList[s].name && !transition.canTransitionToSelf) continue;
                // With neither a condition nor an exit time nothing would hold the transition
                // back, so it is left out instead of being taken at once.
                if (transition.conditions.empty() && !transition.hasExitTime) continue;
                candidates.push_back(static_cast<std::uint32_t>(t));
            }
        }
    }
    // A closing entry, so that the last state's range has an end as well.
    firstCandidate.push_back(candidates.size());
    for (std::size_t t = 0; t < transitions; ++t) {
        const AnimatorTransition& transition = all[t];
        // A negative index is kept for an unknown target; it is reported only when the transition
        // is about to be taken.
        target.push_back(of->StateIndex(transition.to));
        firstCondition.push_back(parameter.size());
        for (const auto& condition : transition.conditions) {
            // Stays -1 for an unknown parameter, which Holds treats as a condition that is not
            // met, so such a transition is never taken.
            int index = -1;
            const auto& parameterList = of->Parameters();
            for (std::size_t i = 0; i < parameterList.size() && index < 0; ++i)
                if (parameterList[i].name == condition.parameter) index = static_cast<int>(i);
            parameter.push_back(index);
        }
    }
}

bool Animator::Holds(int index, const AnimatorCondition& condition) const {
    if (index < 0) return false;
    const auto& parameter = controller->Parameters()[static_cast<std::size_t>(index)];
    const Value& v = values[static_cast<std::size_t>(index)];
    // Lets Greater and Less serve both number types by comparing as float.
    const float number = parameter.type == AnimatorParameterType::Int ? static_cast<float>(v.i) : v.f;
    switch (condition.mode) {
        case AnimatorConditionMode::If: return v.b;
        case AnimatorConditionMode::IfNot: return !v.b;
        case AnimatorConditionMode::Greater: return number > condition.threshold;
        case AnimatorConditionMode::Less: return number < condition.threshold;
        // The threshold is cut towards zero before comparing: 3.7 is tested as 3.
        case AnimatorConditionMode::Equals: return v.i == static_cast<int>(condition.threshold);
        case AnimatorConditionMode::NotEqual: return v.i != static_cast<int>(condition.threshold);
    }
    return false;
}

// Takes the first candidate whose exit time has passed and whose conditions all hold, and returns
// whether one was taken. Called only while no fade runs, so conditions cannot interrupt a fade;
// CrossFade and Play can.
bool Animator::ChooseTransition() {
    // Which transitions leave the state, and what their conditions read, were found once by name.
    resolved.Resolve(controller);
    const Transitions& r = resolved;
    const std::size_t at = static_cast<std::size_t>(current.state);
    const float length = StateLength(current.state);
    // Not wrapped for loops: on a 2 s clip an exit time of 0.75 is met from 1.5 s on and stays met
    // in later passes. A state without length counts as finished, so exit times up to 1 are met at
    // once.
    const float normalized = length > 0.0f ? current.time / length : 1.0f;
    const auto& transitions = controller->Transitions();
    for (std::size_t c = r.firstCandidate[at]; c < r.firstCandidate[at + 1]; ++c) {
        const std::size_t t = r.candidates[c];
        const AnimatorTransition& transition = transitions[t];
        if (transition.hasExitTime && normalized < transition.exitTime) continue;
        const std::size_t first = r.firstCondition[t];
        bool all = true;
        for (std::size_t k = 0; k < transition.conditions.size() && all; ++k)
            all = Holds(r.parameter[first + k], transition.conditions[k]);
        if (!all) continue;
        const int target = r.target[t];
        if (target < 0) {
            Log::Error(fmt::format("Animator on '{0}': state '{1}' could not be found.", Name(), transition.to));
            continue;
        }
        // Triggers are used up only here, once the transition is sure to be taken; a candidate
        // that failed or has no target leaves them armed for others. The indices need no check,
        // because Holds has already refused negative ones.
        for (std::size_t k = 0; k < transition.conditions.size(); ++k) {
            const int index = r.parameter[first + k];
            if (controller->Parameters()[static_cast<std::size_t>(index)].type == AnimatorParameterType::Trigger)
                values[static_cast<std::size_t>(index)].b = false;
        }
        StartTransition(target, transition.duration);
        return true;
    }
    return false;
}

// Moves the state's time and returns the span whose events are due, without firing them. At state
// speed 2 a delta of 0.1 takes time 0.5 to 0.7 and gives the window from 0.5 to 0.7. The window
// starts at `eventFrom` rather than at the old time, which is how a newly entered state includes
// its events at time 0.
Animator::Window Animator::AdvancePlaying(Playing& playing, float delta) {
    const auto& state = controller->States()[static_cast<std::size_t>(playing.state)];
    const float scaled = delta * state.speed;
    Window window{playing.state, playing.eventFrom, playing.eventFrom};
    // Paused or reversed time gives an empty window, so no events fire; time stops at 0 going
    // backwards, and NaN or minus infinity counts as no movement.
    if (!(scaled > 0.0f)) {
        playing.time = std::max(0.0f, playing.time + (std::isfinite(scaled) ? scaled : 0.0f));
        return window;
    }
    playing.time += scaled;
    playing.eventFrom = playing.time;
    window.to = playing.time;
    return window;
}

// Returns whether the following window may still fire. The state index travels in the window
// because `current` may already be another state by now.
bool Animator::FireWindow(const Window& window, std::uint64_t serialBefore) {
    if (!(window.to > window.from)) return true;
    const auto& clip = controller->States()[static_cast<std::size_t>(window.state)].clip;
    if (clip) clip->FireEvents(GetGameObject(), window.from, window.to);
    // An event that changed the state ends this frame's events: the rest belong to a state left.
    return serial == serialBefore;
}

// Marks, for each track of the outgoing clip, whether the incoming clip drives the same property.
// Each track is compared with each other track, so the result is kept until either clip changes.
// `fromClip` must not be null; a null `toClip` marks nothing as shared.
void Animator::FadePairs::Pair(const std::shared_ptr<const AnimationClip>& fromClip,
                               const std::shared_ptr<const AnimationClip>& toClip) {
    if (from == fromClip && to == toClip) return;
    from = fromClip;
    to = toClip;
    shared.clear();
    for (const auto& track : from->Tracks()) {
        bool same = false;
        if (to)
            for (const auto& other : to->Tracks())
                same = same || (other.path == track.path && other.component == track.component &&
                                other.property == track.property);
        shared.push_back(same ? 1 : 0);
    }
}

void Animator::SampleAll() {
    const auto& states = controller->States();
    const auto& clip = states[static_cast<std::size_t>(current.state)].clip;
    GameObject& root = GetGameObject();
    if (next < 0) {
        // A state without a clip writes nothing, so the properties keep the values they last had.
        if (clip) {
            currentBinding.Bind(root, clip);
            currentBinding.Sample(root, current.time);
        }
        return;
    }
    const auto& nextClip = states[static_cast<std::size_t>(next)].clip;
    const float weight = fadeDuration > 0.0f ? std::clamp(fadeElapsed / fadeDuration, 0.0f, 1.0f) : 1.0f;
    if (clip) {
        // Properties the next state does not drive keep following the current state until the end.
        currentBinding.Bind(root, clip);
        fadePairs.Pair(clip, nextClip);
        const float local = clip->LocalTime(current.time);
        const auto& tracks = clip->Tracks();
        // Shared properties are skipped because the loop below writes their blended value; the
        // others are applied at full strength, with no fading out.
        for (std::size_t i = 0; i < tracks.size(); ++i)
            if (!fadePairs.shared[i]) currentBinding.Apply(root, i, tracks[i].Evaluate(local));
    }
    if (!nextClip) return;
    nextBinding.Bind(root, nextClip);
    const float local = nextClip->LocalTime(nextPlaying.time);
    const auto& tracks = nextClip->Tracks();
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        const float from = i < fadeFrom.size() ? fadeFrom[i] : tracks[i].Evaluate(0.0f);
        const float to = tracks[i].Evaluate(local);
        // From 10 to 20, 0.1 s into a 0.4 s fade, the weight is 0.25 and 12.5 is written. The
        // target value itself moves, as the incoming clip plays on during the fade.
        nextBinding.Apply(root, i, from + (to - from) * weight);
    }
}

void Animator::Advance(float deltaTime) {
    EnsureStarted();
    // Cleared before the early return, so an animator with nothing to play does not hand out last
    // frame's movement again.
    deltaPosition = Vector3(0.0f);
    deltaRotation = Quat::Identity();
    if (!controller || current.state < 0) return;
    const float delta = deltaTime * speed;
    // Tested before time moves, so exit times are judged by the time reached in the previous
    // frame.
    if (next < 0) ChooseTransition();
    SyncBehaviours();
    // Values first, then the events of the time passed, so an event sees this frame's values.
    const float currentFrom = current.time;
    const float nextFrom = nextPlaying.time;
    const Window currentWindow = AdvancePlaying(current, delta);
    Window nextWindow{-1, 0.0f, 0.0f};
    bool fadeEnded = false;
    if (next >= 0) {
        nextWindow = AdvancePlaying(nextPlaying, delta);
        // The fade runs on the animator's speed, not on that of either state: at speed 2 a 0.4 s
        // fade takes 0.2 s of delta time. Negative time does not rewind it.
        fadeElapsed += std::max(0.0f, delta);
        fadeEnded = fadeElapsed >= fadeDuration;
    }
    RootMotion(currentFrom, nextFrom,
               next < 0 ? 0.0f : (fadeDuration > 0.0f ? std::clamp(fadeElapsed / fadeDuration, 0.0f, 1.0f) : 1.0f));
    SampleAll();
    // Promotion waits until root motion and sampling are done, as both still need the two states;
    // the last sample was therefore taken at full weight.
    if (fadeEnded) {
        current = nextPlaying;
        next = -1;
        // The state faded into plays on with what its fade bound.
        std::swap(static_cast<ClipBinding&>(currentBinding), static_cast<ClipBinding&>(nextBinding));
    }
    // Taken after this frame's own transition and behaviour calls, so that only a change made by
    // an event handler stops the second window.
    const std::uint64_t before = serial;
    if (FireWindow(currentWindow, before) && nextWindow.state >= 0) FireWindow(nextWindow, before);
    // A second pass reports the end of a fade, and states started by events, in the same frame.
    SyncBehaviours();
}

// Needs the times from before the advance, and the same weight that SampleAll uses, so that
// movement and pose blend alike. A state without root motion adds zero: fading into one slows the
// object down gradually.
void Animator::RootMotion(float currentFrom, float nextFrom, float weight) {
    const auto& states = controller->States();
    const auto moved = [&](const Playing& playing, ClipBinding& binding, float from, Vector3& move, float& turn) {
        move = Vector3(0.0f);
        turn = 0.0f;
        const auto& clip = states[static_cast<std::size_t>(playing.state)].clip;
        if (!clip || !clip->HasRootMotion()) return;
        binding.Bind(GetGameObject(), clip);
        binding.RootMotionBetween(from, playing.time, move, turn);
    };
    Vector3 move(0.0f);
    float turn = 0.0f;
    moved(current, currentBinding, currentFrom, move, turn);
    if (next >= 0) {
        Vector3 nextMove(0.0f);
        float nextTurn = 0.0f;
        moved(nextPlaying, nextBinding, nextFrom, nextMove, nextTurn);
        // At weight 0.25, 0.2 m from the current state and 0.4 m from the next give 0.25 m. Turns
        // are mixed as plain degrees and become a quaternion only at the end.
        move = move * (1.0f - weight) + nextMove * weight;
        turn = turn * (1.0f - weight) + nextTurn * weight;
    }
    // The clip's movement is relative to the object, so it is turned by the object's rotation
    // before being added to its position.
    deltaPosition = Quat::Rotate(GetTransform().Rotation(), move);
    deltaRotation = Quat::AngleAxis(turn, Vector3(0, 1, 0));
}

// Compares the instances playing now with those of the last call, then reports exits before
// entries. In a fade from instance 1 to 2 the set goes from 1, to 1 and 2, to 2: the entry is
// reported as the fade starts, the exit when it ends. Playing the same state again gives both
// calls, while a state entered and replaced between two calls gives neither.
void Animator::SyncBehaviours() {
    std::array<Live, 2> active{};
    int count = 0;
    if (current.state >= 0) active[static_cast<std::size_t>(count++)] = Live{current.state, current.instance};
    if (next >= 0) active[static_cast<std::size_t>(count++)] = Live{next, nextPlaying.instance};
    const auto contains = [](const std::array<Live, 2>& set, int n, const Live& l) {
        for (int i = 0; i < n; ++i)
            if (set[static_cast<std::size_t>(i)].instance == l.instance) return true;
        return false;
    };
    const std::array<Live, 2> before = live;
    const int beforeCount = liveCount;
    // Settled first: a behaviour that plays another state is seen at the next call.
    live = active;
    liveCount = count;
    for (int i = 0; i < beforeCount; ++i)
        if (!contains(active, count, before[static_cast<std::size_t>(i)])) CallBehaviours(before[static_cast<std::size_t>(i)], false);
    for (int i = 0; i < count; ++i)
        if (!contains(before, beforeCount, active[static_cast<std::size_t>(i)])) CallBehaviours(active[static_cast<std::size_t>(i)], true);
}

void Animator::CallBehaviours(const Live& l, bool entering) {
    const auto& behaviours = controller->States()[static_cast<std::size_t>(l.state)].behaviours;
    if (behaviours.empty()) return;
    Playing playing{l.state, entering ? 0.0f : StateLength(l.state), 0.0f, l.instance};
    if (current.instance == l.instance) playing = current;
    if (next >= 0 && nextPlaying.instance == l.instance) playing = nextPlaying;
    // Built once, so all behaviours of the state get the same picture even if an earlier one
    // switches states.
    const AnimatorStateInfo info = Info(playing);
    for (const auto& behaviour : behaviours) {
        if (!behaviour) continue;
        GetWorld().SafeCall(*this, entering ? "OnStateEnter" : "OnStateExit", [&] {
            if (entering)
                behaviour->OnStateEnter(*this, info);
            else
                behaviour->OnStateExit(*this, info);
        });
    }
}

AnimatorStateInfo Animator::Info(const Playing& playing) const {
    AnimatorStateInfo info;
    if (!controller || playing.state < 0) return info;
    const auto& state = controller->States()[static_cast<std::size_t>(playing.state)];
    info.name = state.name;
    info.nameHash = StringToHash(state.name);
    info.length = StateLength(playing.state);
    info.speed = state.speed;
    info.loop = state.clip && state.clip->IsLooping();
    // Counts passes instead of wrapping: 2.5 means half way through the third pass of a loop.
    info.normalizedTime = info.length > 0.0f ? playing.time / info.length : 1.0f;
    return info;
}

// During a fade this is still the state being left; the incoming one comes from
// GetNextAnimatorStateInfo until the fade ends.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
    const_cast<Animator*>(this)->EnsureStarted();
    return Info(current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo() const {
    // No start is needed here: a fade can exist only once the animator has started.
    if (next < 0) return {};
    return Info(nextPlaying);
}

// Only the registration changes in these two calls; parameters, state time and a running fade are
// kept, so the animator resumes where it was.
void Animator::OnActivate() { GetWorld().GetSubsystem<AnimationSystem>().Add(*this); }
void Animator::OnDeactivate() { GetWorld().GetSubsystem<AnimationSystem>().Remove(*this); }

}  // namespace Engine
