/*
 * Both transitions go through the world's audio mixer subsystem and pass the same transitionSpeed,
 * so one value governs the move in either direction.
 */
#include "common/scripts/audio/AudioMixerSnapshotControl.h"

#include "engine/core/World.h"

namespace Common::Scripts::Audio {

void AudioMixerSnapshotControl::TransitionToDefaultState() {
    GetWorld().GetSubsystem<Engine::AudioMixer>().TransitionTo(defaultSnapshot, transitionSpeed);
}

void AudioMixerSnapshotControl::TransitionToChangedState() {
    GetWorld().GetSubsystem<Engine::AudioMixer>().TransitionTo(changedStateSnapshot, transitionSpeed);
}

}  // namespace Common::Scripts::Audio
