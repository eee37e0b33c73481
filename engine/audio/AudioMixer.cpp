/*
 * Hands a snapshot's transition to the current world's mixer, which takes the new name at once,
 * whatever the duration, and appends the move to its list.
 */
#include "engine/audio/AudioMixer.h"

#include "engine/core/World.h"

namespace Engine {

void AudioMixerSnapshot::TransitionTo(float seconds) const { AudioMixer::Get().TransitionTo(*this, seconds); }

AudioMixer& AudioMixer::Get() { return World::Current()->GetSubsystem<AudioMixer>(); }

void AudioMixer::TransitionTo(const AudioMixerSnapshot& snapshot, float seconds) {
    current = snapshot.name;
    transitions.push_back(AudioMixerTransition{world->GetTime().frameCount, snapshot.name, seconds});
}

}  // namespace Engine
