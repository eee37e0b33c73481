#include "engine/audio/AudioSource.h"

#include "engine/core/World.h"

namespace Engine {

void AudioSource::Play() {
    if (!clip) return;
    playing = true;
    startedAt = GetWorld().GetTime().unscaledTime;
    ++playCount;
}

void AudioSource::Stop() { playing = false; }

bool AudioSource::IsPlaying() const {
    if (!playing || !clip) return false;
    return GetWorld().GetTime().unscaledTime - startedAt < static_cast<double>(clip->length) - 1e-9;
}

}  // namespace Engine
