#pragma once
// Moves the engine's audio mixer between two snapshots; the default one from creation.
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace Common::Scripts::Audio {

class AudioMixerSnapshotControl : public Engine::Component {
public:
    Engine::AudioMixerSnapshot defaultSnapshot;
    Engine::AudioMixerSnapshot changedStateSnapshot;
    float transitionSpeed = 0.0f;

    void OnCreate() override { TransitionToDefaultState(); }
    void TransitionToDefaultState();
    void TransitionToChangedState();
};

}  // namespace Common::Scripts::Audio
