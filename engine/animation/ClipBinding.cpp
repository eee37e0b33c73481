/*
 * Resolves a clip's tracks once into objects, components and channels, then plays values through
 * that table. Bind and Refresh compare the stored hierarchy version with the root's and call
 * Rebind when it differs; Sample, Apply and Read go through this check before they touch a track.
 * The track table runs parallel to the clip's own track list, so one index serves both.
 * Root-motion tracks are never written to a property; RootMotionBetween turns them into a movement
 * instead.
 */
#include "engine/animation/ClipBinding.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/IAnimatable.h"
#include "engine/core/GameObject.h"

namespace Engine {

void ClipBinding::Bind(GameObject& root, const std::shared_ptr<const AnimationClip>& playing) {
    // Clips are compared by pointer, so an equal but separate clip binds afresh.
    if (clip == playing && version == root.HierarchyVersion()) return;
    clip = playing;
    Rebind(root);
}

void ClipBinding::Refresh(GameObject& root) {
    if (version != root.HierarchyVersion()) Rebind(root);
}

void ClipBinding::Rebind(GameObject& root) {
    version = root.HierarchyVersion();
    tracks.clear();
    targets.clear();
    if (!clip) return;
    for (const FloatTrack& source : clip->Tracks()) {
        // An entry is added even for a track that resolves to nothing, because skipping it would
        // shift the later ones against the clip's list. Such an entry stays Kind::Nothing until a
        // hierarchy change brings another attempt.
        Track& track = tracks.emplace_back();
        if (source.component == AnimationClip::RootMotionComponent) {
            // Only the root's own tracks move it; they are written onto nothing.
            if (!source.path.empty()) continue;
            if (source.property == "positionX") track.kind = Kind::RootX;
            else if (source.property == "positionY") track.kind = Kind::RootY;
            else if (source.property == "positionZ") track.kind = Kind::RootZ;
            else if (source.property == "rotationY") track.kind = Kind::RootTurn;
            continue;
        }
        GameObject* object = &root;
        if (!source.path.empty()) {
            Transform* found = root.GetTransform().Find(source.path);
            object = found ? &found->GetGameObject() : nullptr;
        }
        if (!object) continue;
        track.object.Reset(object);
        if (source.component == "GameObject") {
            if (source.property == "active") track.kind = Kind::Active;
            continue;
        }
        // Every component of the track's type that has the property takes the value, in component order.
        track.kind = Kind::Property;
        // The matches of a track lie side by side in `targets`. If 3 targets exist and this track
        // finds 2, first is 3 and count is 2, covering entries 3 and 4.
        track.first = static_cast<std::uint32_t>(targets.size());
        for (const auto& component : object->Components()) {
            auto* animatable = component->As<IAnimatable>();
            if (!animatable || animatable->AnimatableType() != source.component) continue;
            const int channel = animatable->AnimatedChannel(source.property);
            if (channel == IAnimatable::NoChannel) continue;
            targets.push_back(Target{Handle<Component>(component.get()), animatable, channel});
        }
        track.count = static_cast<std::uint32_t>(targets.size()) - track.first;
    }
}

void ClipBinding::Sample(GameObject& root, float t) {
    if (!clip) return;
    const float local = clip->LocalTime(t);
    const auto& sources = clip->Tracks();
    // A write may cause a rebind before the next track. The index still fits, as the clip and
    // therefore the number of tracks stay the same.
    for (std::size_t i = 0; i < sources.size(); ++i) Apply(root, i, sources[i].Evaluate(local));
}

bool ClipBinding::Apply(GameObject& root, std::size_t index, float value) {
    // This must come before the reference to the track is taken, since a rebind clears the vector
    // it points into.
    Refresh(root);
    if (index >= tracks.size()) return false;
    const Track& track = tracks[index];
    switch (track.kind) {
        case Kind::Active: {
            GameObject* object = track.object.Get();
            if (!object) return false;
            // Blended values switch at the middle: 0.6 is active, while 0.5 itself is inactive.
            // SetActive is called only on a change, so a held value does not repeat it every
            // frame.
            const bool active = value > 0.5f;
            if (object->ActiveSelf() != active) object->SetActive(active);
            return true;
        }
        case Kind::Property: {
            bool applied = false;
            for (std::uint32_t k = track.first; k < track.first + track.count; ++k) {
                const Target& target = targets[k];
                // The handle guards the raw animatable pointer beside it, which must not be used
                // once the component is gone.
                if (!target.component.Get()) continue;
                target.animatable->SetAnimatedChannel(target.channel, value);
                applied = true;
            }
            return applied;
        }
        default: return false;
    }
}

// Where Apply writes to every live target, this takes the first live one as the value for all. On
// false, `value` is left as it was.
bool ClipBinding::Read(GameObject& root, std::size_t index, float& value) {
    Refresh(root);
    if (index >= tracks.size()) return false;
    const Track& track = tracks[index];
    switch (track.kind) {
        case Kind::Active: {
            const GameObject* object = track.object.Get();
            if (!object) return false;
            value = object->ActiveSelf() ? 1.0f : 0.0f;
            return true;
        }
        case Kind::Property:
            for (std::uint32_t k = track.first; k < track.first + track.count; ++k) {
                const Target& target = targets[k];
                if (!target.component.Get()) continue;
                value = target.animatable->GetAnimatedChannel(target.channel);
                return true;
            }
            return false;
        default: return false;
    }
}

// No refresh is needed, as root tracks refer to no object and depend on the clip alone.
void ClipBinding::RootMotionBetween(float from, float to, Vector3& move, float& turn) const {
    move = Vector3(0.0f);
    turn = 0.0f;
    if (!clip || !clip->HasRootMotion()) return;
    const float len = clip->Length();
    const bool loop = clip->IsLooping();
    // The root's place at state time t, counting the passes a looping clip has made.
    const auto at = [&](const FloatTrack& track, float t) {
        // A clip that does not loop holds its ends, so time beyond them adds no motion. The length
        // test also keeps the division below from meeting zero.
        if (!loop || len <= 0.0f) return track.Evaluate(std::clamp(t, 0.0f, std::max(0.0f, len)));
        if (t <= 0.0f) return track.Evaluate(0.0f);
        const double passes = std::floor(static_cast<double>(t) / len);
        const float local = static_cast<float>(static_cast<double>(t) - passes * len);
        // Whole passes add up, so a wrap does not pull the root back. With length 2 and a track
        // rising evenly from 0 to 3, going from 1.5 to 2.5 gives 3.75 - 2.25 = 1.5, where wrapped
        // values alone would give -1.5. Subtracting the start value keeps a track that begins off
        // zero from adding that offset each pass.
        const double perPass = static_cast<double>(track.Evaluate(len)) - track.Evaluate(0.0f);
        return static_cast<float>(passes * perPass + track.Evaluate(local));
    };
    const auto& sources = clip->Tracks();
    for (std::size_t i = 0; i < tracks.size() && i < sources.size(); ++i) {
        const Kind kind = tracks[i].kind;
        if (kind != Kind::RootX && kind != Kind::RootY && kind != Kind::RootZ && kind != Kind::RootTurn) continue;
        const float d = at(sources[i], to) - at(sources[i], from);
        // Tracks that share an axis are summed.
        if (kind == Kind::RootX) move.x += d;
        else if (kind == Kind::RootY) move.y += d;
        else if (kind == Kind::RootZ) move.z += d;
        else turn += d;
    }
}

}  // namespace Engine
