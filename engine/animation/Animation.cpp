/*
 * Plays one clip at a time on its object. Advance moves the time on, fires the events it passes
 * and then writes the pose. Play and Stop both raise `serial`, which is how Advance notices that
 * an event handler changed the playback under it.
 */
#include "engine/animation/Animation.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

std::shared_ptr<AnimationClip> Animation::GetClip(std::string_view name) const {
    // Named entries win over the default clip, so Play() also starts the entry when one bears the
    // default's name.
    for (const auto& c : clips)
        if (c.name == name) return c.clip;
    if (clip && clip->Name() == name) return clip;
    return nullptr;
}

void Animation::AddClip(std::shared_ptr<AnimationClip> added, std::string name) {
    if (!added) return;
    for (auto& c : clips)
        if (c.name == name) {
            c.clip = std::move(added);
            return;
        }
    clips.push_back(Named{std::move(name), std::move(added)});
}

bool Animation::Play() {
    if (!clip) {
        Log::Error(fmt::format("Animation on '{0}' has no default clip to play.", Name()));
        return false;
    }
    return Play(clip->Name());
}

bool Animation::Play(std::string_view name) {
    auto found = GetClip(name);
    if (!found) {
        Log::Error(fmt::format("Animation on '{0}': clip '{1}' could not be found.", Name(), name));
        return false;
    }
    playing = std::move(found);
    playingName = std::string(name);
    time = 0.0f;
    eventFrom = AnimationClip::EntryTime;
    ++serial;
    return true;
}

void Animation::Stop() {
    playing.reset();
    playingName.clear();
    time = 0.0f;
    ++serial;
}

void Animation::Advance(float deltaTime) {
    if (!playing) return;
    // At speed 2 a frame of 0.5 s moves the clip on by 1 s. A zero or negative step leaves time,
    // events and pose alone.
    const float delta = deltaTime * speed;
    if (!(delta > 0.0f)) return;
    const auto clipNow = playing;  // an event may stop or replace it
    const std::uint64_t before = serial;
    const float from = eventFrom;
    time += delta;
    eventFrom = time;
    clipNow->FireEvents(GetGameObject(), from, time);
    // A handler called Play or Stop, so the old clip must not write its pose over the new one;
    // after a Stop nothing is sampled.
    if (serial != before) {
        if (playing) Sample(playing, this->time);
        return;
    }
    Sample(clipNow, time);
    // Comes after the sampling, so the last pose is written before the clip is let go.
    if (!clipNow->IsLooping() && time >= clipNow->Length()) Stop();
}

void Animation::Sample(const std::shared_ptr<const AnimationClip>& clipNow, float t) {
    binding.Bind(GetGameObject(), clipNow);
    binding.Sample(GetGameObject(), t);
}

void Animation::OnActivate() {
    GetWorld().GetSubsystem<AnimationSystem>().Add(*this);
    if (playAutomatically && clip) Play();
}

void Animation::OnDeactivate() { GetWorld().GetSubsystem<AnimationSystem>().Remove(*this); }

}  // namespace Engine
