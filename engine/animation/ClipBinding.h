#pragma once
// What the tracks of one clip drive on the object that plays it: each track's object (found by its
// path below the player), the animatable components of the track's type there with the channel of
// its property, or the axis of a root-motion track. Bound when the clip starts playing on the
// object and kept while nothing below the object changes (its hierarchy version), so a playing clip
// walks no names and casts no components frame by frame.
//
// A track's write may itself change what is below the object (an "active" track switching on an
// object whose activation adds components): the writes after it then bind again first, and so see
// what a fresh look would.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Math.h"

namespace Engine {

class AnimationClip;
class Component;
class GameObject;
class IAnimatable;

class ClipBinding {
public:
    // Binds `clip` on `root` unless it is bound to them already and nothing below `root` has
    // changed since.
    void Bind(GameObject& root, const std::shared_ptr<const AnimationClip>& clip);
    const std::shared_ptr<const AnimationClip>& Clip() const { return clip; }
    bool IsBound() const { return clip != nullptr; }

    // Writes every track's value at state time `t`.
    void Sample(GameObject& root, float t);
    // Writes one track's value onto the property it names; false when nothing there takes it.
    bool Apply(GameObject& root, std::size_t track, float value);
    // The current value of the property a track names, if something there has it.
    bool Read(GameObject& root, std::size_t track, float& value);
    // What the root moved (object frame) and turned (degrees about up) from state time `from` to `to`.
    void RootMotionBetween(float from, float to, Vector3& move, float& turn) const;

private:
    enum class Kind : std::uint8_t { Nothing, Active, Property, RootX, RootY, RootZ, RootTurn };
    struct Track {
        Kind kind = Kind::Nothing;
        Handle<GameObject> object;
        // This track's run of `targets`.
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    struct Target {
        // The animatable is read only while its component lives.
        Handle<Component> component;
        IAnimatable* animatable = nullptr;
        int channel = 0;
    };

    void Rebind(GameObject& root);
    void Refresh(GameObject& root);

    std::shared_ptr<const AnimationClip> clip;
    std::uint64_t version = 0;
    std::vector<Track> tracks;
    std::vector<Target> targets;
};

}  // namespace Engine
