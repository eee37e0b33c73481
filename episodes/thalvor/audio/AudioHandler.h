#pragma once
// Fades one audio source in and out on its timeline: a fade-in starts the source from a play position
// and raises its volume towards 1, a fade-out lowers it towards 0 and stops the source once silent. A
// clip that runs out resets the handler. Both fades are bound in the scene.
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/timecontrol/Timeline.h"

namespace Thalvor::Audio {

class AudioHandler : public Engine::Component {
public:
    // The volume counts as arrived within this much of its target: the eased approach never lands
    // exactly, and a fade-out must end in silence and a stopped source.
    static constexpr float ArrivalTolerance = 0.001f;

    Engine::Ref<Engine::AudioSource> audioSource;
    float volumeTarget = 0.0f;
    float fadeSpeed = 1.0f;
    bool playing = false;
    Engine::Ref<Engine::Timeline> timeline;

    void OnBegin() override;
    void Tick() override;
    // Ignored while playing.
    void fadeIn(float fadeInSpeed, float jumpTo);
    // Only while playing.
    void fadeOut(float fadeOutSpeed);
};

}  // namespace Thalvor::Audio
