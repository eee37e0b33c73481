#pragma once
// Moves the audio mixer to its slow-motion snapshot and back, as the scene binds it to the runner's
// slow-motion events; it starts out of slow motion.
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"

namespace Zephran {

class BulletTimeAudio : public Engine::Component {
public:
    Engine::AudioMixerSnapshot bulletTimeOff;
    Engine::AudioMixerSnapshot bulletTimeOn;
    float transitionSpeed = 0.25f;

    void OnCreate() override { BulletTimeDeactivated(); }
    void BulletTimeDeactivated();
    void BulletTimeActivated();
};

}  // namespace Zephran
