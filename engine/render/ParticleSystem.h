#pragma once
// A particle emitter. Headless, only whether it plays is kept.
#include "engine/core/Component.h"

namespace Engine {

class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other) : Component(other) {}

    void Play() {
        playing = true;
        ++playCount;
    }
    void Stop() { playing = false; }
    bool IsPlaying() const { return playing; }
    int PlayCount() const { return playCount; }

private:
    bool playing = false;
    int playCount = 0;
};

}  // namespace Engine
