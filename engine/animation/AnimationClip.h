#pragma once
// A data clip: float tracks on named properties of the object that plays it or of a descendant
// (by transform path), and timed events that call a named operation on the playing object's
// components. Clips are shared assets (shared_ptr): every player of one clip sees the same events.
//
// A track's target: `path` ("" for the playing object itself, else "child/grandchild"),
// `component` (an IAnimatable's type name, or "GameObject" with property "active"), `property`.
// Keys are sampled linearly and held flat outside the first and last key. What a track drives on
// the object playing the clip is found by that object's ClipBinding.
//
// Root motion: tracks of the component "RootMotion" are not written onto anything. Their properties
// "positionX", "positionY", "positionZ" (metres, in the playing object's frame) and "rotationY"
// (degrees about up) give the root's path through the clip; the animator turns what the root moved
// over a frame into the object's root motion. A looping clip carries on from where its last pass
// ended.
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace Engine {

class GameObject;

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
};

struct FloatTrack {
    std::string path;
    std::string component;
    std::string property;
    std::vector<Keyframe> keys;  // ascending time

    float Evaluate(float time) const;
};

// Calls `functionName` on the playing object's components with every parameter below; the receiving
// operation reads the one it takes (CallNamedWith; one that takes an integer or none needs only
// CallNamedInt or CallNamed).
struct AnimationEvent {
    float time = 0.0f;
    std::string functionName;
    int intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
};

class AnimationClip {
public:
    AnimationClip() = default;
    AnimationClip(std::string name, float length = 0.0f, bool loop = false);

    const std::string& Name() const { return name; }
    // The explicit length, or the last key or event time when none was given.
    float Length() const;
    void SetLength(float seconds) { length = seconds; }
    bool IsLooping() const { return loop; }
    void SetLooping(bool value) { loop = value; }

    FloatTrack& AddTrack(std::string path, std::string component, std::string property,
                         std::vector<Keyframe> keys);
    const std::vector<FloatTrack>& Tracks() const { return tracks; }

    // Kept sorted by time; events of equal time fire in the order they were added.
    void AddEvent(float time, std::string functionName, int intParameter = 0);
    void AddEvent(AnimationEvent event);
    const std::vector<AnimationEvent>& Events() const { return events; }

    // Clip-local time at state time `t` (wrapped when looping, clamped otherwise).
    float LocalTime(float t) const;
    // Calls, on `target`'s components, every event passed when state time moves from `from`
    // (exclusive) to `to` (inclusive): each event once per pass of a looping clip, once in all for
    // a clip that does not loop. Use `EntryTime` as `from` on entry so events at time 0 fire.
    void FireEvents(GameObject& target, float from, float to) const;

    static constexpr float EntryTime = -std::numeric_limits<float>::min();
    static constexpr const char* RootMotionComponent = "RootMotion";

    bool HasRootMotion() const { return hasRootMotion; }

private:
    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::vector<FloatTrack> tracks;
    std::vector<AnimationEvent> events;
    bool hasRootMotion = false;
};

// Calls the event's operation, with its parameters, on every active and enabled component of
// `target`; logs when none knows it.
void SendAnimationEvent(GameObject& target, const AnimationEvent& event);

}  // namespace Engine
