/*
 * Derives the play position from the clock instead of advancing it: while playing it is unscaled
 * time minus startedAt, and while stopped it rests in startPosition. A clip's end is likewise
 * noticed only when IsPlaying is asked.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace Engine {

void AudioSource::Play() {
    if (!clip) return;
    playing = true;
    // Resuming from 2 s at time 10 sets startedAt to 8, so Time reads 2 at once.
    startedAt = GetWorld().GetTime().unscaledTime - startPosition;
    startPosition = 0.0;
    ++playCount;
}

void AudioSource::Stop() {
    playing = false;
    startPosition = 0.0;
}

// NaN or an infinity leaves the volume as it was.
void AudioSource::SetVolume(float value) { volume = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : volume; }

double AudioSource::Time() const {
    if (!IsPlaying()) return startPosition;
    return GetWorld().GetTime().unscaledTime - startedAt;
}

void AudioSource::SetTime(double seconds) {
    const double length = clip ? static_cast<double>(clip->length) : 0.0;
    const double position = std::isfinite(seconds) ? std::clamp(seconds, 0.0, length) : 0.0;
    if (IsPlaying()) startedAt = GetWorld().GetTime().unscaledTime - position;
    else startPosition = position;
}

bool AudioSource::IsPlaying() const {
    if (!playing || !clip) return false;
    return GetWorld().GetTime().unscaledTime - startedAt < static_cast<double>(clip->length) - 1e-9;
}

}  // namespace Engine
