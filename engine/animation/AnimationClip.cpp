/*
 * Evaluates clip data at a given time and delivers the events a time step passes. Tracks and
 * events are put in time order as they are added, and both the sampling and the derived length
 * rely on that order. A player keeps its own ever-growing state time: LocalTime folds it into the
 * clip for sampling, while FireEvents takes the unfolded range so that no loop pass is lost. Each
 * event found goes to the target's components through SendAnimationEvent.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

// With keys (1 s, 10) and (3 s, 20), time 1.5 gives t = 0.25 and the value 12.5.
float FloatTrack::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        const Keyframe& a = keys[i - 1];
        const Keyframe& b = keys[i];
        // Two keys at one time make a step: at that exact time the first one's value is returned,
        // just after it the ramp starts from the second.
        if (time <= b.time) {
            const float span = b.time - a.time;
            if (span <= 0.0f) return b.value;
            const float t = (time - a.time) / span;
            return a.value + (b.value - a.value) * t;
        }
    }
    return keys.back().value;
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name(std::move(name)), length(length), loop(loop) {}

float AnimationClip::Length() const {
    // Zero or a negative length means "derive it"; back() is then the latest key because AddTrack
    // sorted them.
    if (length > 0.0f) return length;
    float last = 0.0f;
    for (const auto& track : tracks)
        if (!track.keys.empty()) last = std::max(last, track.keys.back().time);
    for (const auto& event : events) last = std::max(last, event.time);
    return last;
}

FloatTrack& AnimationClip::AddTrack(std::string path, std::string component, std::string property,
                                    std::vector<Keyframe> keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    hasRootMotion = hasRootMotion || component == RootMotionComponent;
    tracks.push_back(FloatTrack{std::move(path), std::move(component), std::move(property), std::move(keys)});
    // The reference points into the vector, so it holds only until another track is added.
    return tracks.back();
}

void AnimationClip::AddEvent(float time, std::string functionName, int intParameter) {
    AnimationEvent event;
    event.time = time;
    event.functionName = std::move(functionName);
    event.intParameter = intParameter;
    AddEvent(std::move(event));
}

void AnimationClip::AddEvent(AnimationEvent event) {
    auto at = std::upper_bound(events.begin(), events.end(), event,
                               [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    events.insert(at, std::move(event));
}

// For a looping clip of 2 s, t = 5 gives 1 and t = 4 gives 2, while t = 0 stays 0.
float AnimationClip::LocalTime(float t) const {
    const float len = Length();
    if (len <= 0.0f) return 0.0f;
    if (!loop) return std::clamp(t, 0.0f, len);
    if (t < 0.0f) return 0.0f;
    const float wrapped = std::fmod(t, len);
    // The end of a pass samples as the end, not as the start of the next one.
    return (wrapped == 0.0f && t > 0.0f) ? len : wrapped;
}

void AnimationClip::FireEvents(GameObject& target, float from, float to) const {
    // Written as a negation so that a NaN bound also fires nothing.
    if (events.empty() || !(to > from)) return;
    const float len = Length();
    if (!loop || len <= 0.0f) {
        for (const auto& event : events)
            if (from < event.time && event.time <= to) SendAnimationEvent(target, event);
        return;
    }
    // One pass per clip length; a huge step is bounded so a stalled frame cannot spin here.
    const long long firstPass = static_cast<long long>(std::floor(from / len));
    const long long lastPass = std::min(static_cast<long long>(std::floor(to / len)), firstPass + 1000);
    // With length 2, an event at 0.5 and a step from 1.5 to 4.6, passes 0 to 2 put the event at
    // 0.5, 2.5 and 4.5; the last two fire.
    for (long long pass = firstPass; pass <= lastPass; ++pass) {
        const double base = static_cast<double>(pass) * len;
        for (const auto& event : events) {
            // An event at the very end of a looping clip belongs to that pass, not the next one's start.
            const double at = base + event.time;
            if (from < at && at <= to) SendAnimationEvent(target, event);
        }
    }
}

void SendAnimationEvent(GameObject& target, const AnimationEvent& event) {
    NamedCallArguments arguments;
    arguments.intParameter = event.intParameter;
    arguments.floatParameter = event.floatParameter;
    arguments.stringParameter = event.stringParameter;
    const std::string& functionName = event.functionName;
    bool handled = false;
    // By index: an operation may add components to this object.
    const auto& components = target.Components();
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (!c.IsActiveAndEnabled()) continue;
        bool known = false;
        target.GetWorld().SafeCall(c, "AnimationEvent", [&] { known = c.CallNamedWith(functionName, arguments); });
        handled = handled || known;
    }
    // Disabled components were skipped above, so an event that only they know is reported too.
    if (!handled)
        Log::Error(fmt::format("AnimationEvent '{0}' on object '{1}' has no receiver.", functionName, target.Name()));
}

}  // namespace Engine
