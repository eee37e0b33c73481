/*
 * Splits each fade between a request and a per-frame step: the fade calls only record target,
 * speed and the playing flag, and Tick moves the volume and starts or stops the source to match.
 * OnBegin puts everything at silence.
 */
#include "episodes/thalvor/audio/AudioHandler.h"

#include <cmath>

#include "engine/math/Math.h"

namespace Thalvor::Audio {

void AudioHandler::OnBegin() {
    Engine::AudioSource* source = audioSource.Get();
    if (source) {
        source->Stop();
        source->SetVolume(0.0f);
    }
    playing = false;
    volumeTarget = 0.0f;
}

void AudioHandler::Tick() {
    Engine::AudioSource* source = audioSource.Get();
    if (!source) return;
    if (source->Volume() != volumeTarget) {
        const Engine::Timeline* clock = timeline.Get();
        const float delta = clock ? static_cast<float>(clock->DeltaTime()) : 0.0f;
        // The step is a share of what is left, so the fade slows as it nears its end: from 0
        // towards 1 at speed 2, a 0.05 s frame gives 0.1 and the next 0.19.
        float volume = Engine::Mathf::Lerp(source->Volume(), volumeTarget, delta * fadeSpeed);
        if (std::abs(volume - volumeTarget) < ArrivalTolerance) volume = volumeTarget;
        source->SetVolume(volume);
    }
    if (source->Volume() == 0.0f && source->IsPlaying()) source->Stop();
    // Must come before the check below, which would otherwise cancel a fade-in whose source has
    // not started.
    if (source->Volume() > 0.0f && !source->IsPlaying()) source->Play();
    if (!source->IsPlaying()) {
        playing = false;
        source->SetVolume(0.0f);
        volumeTarget = 0.0f;
    }
}

void AudioHandler::fadeIn(float fadeInSpeed, float jumpTo) {
    if (playing) return;
    volumeTarget = 1.0f;
    fadeSpeed = fadeInSpeed;
    playing = true;
    if (Engine::AudioSource* source = audioSource.Get()) source->SetTime(jumpTo);
}

void AudioHandler::fadeOut(float fadeOutSpeed) {
    if (!playing) return;
    volumeTarget = 0.0f;
    fadeSpeed = fadeOutSpeed;
    playing = false;
}

}  // namespace Thalvor::Audio
