/*
 * Picks a voice line at random and plays it, unless the pass over the sources meets one that is
 * playing and may not be interrupted. With an animator set, a routine also raises its bool, waits
 * for the clip's length and lowers it.
 */
#include "common/scripts/audio/PlayRandomAudioClip.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Common::Scripts::Audio {

void PlayRandomAudioClip::PlayRandomClip() {
    if (source.empty()) {
        if (!reportedEmpty)
            Engine::Log::ErrorFormat("{0} on {1} has no voice lines to play.", TypeName(), Name());
        reportedEmpty = true;
        return;
    }
    for (auto& line : source) {
        Engine::AudioSource* playing = line.Get();
        if (!playing) continue;
        if (playing->IsPlaying() && !interruptable) return;
        playing->Stop();
    }
    if (activeProcess.IsRunning()) return;

    arrayIndex = Engine::Random::Range(0, static_cast<int>(source.size()));
    activeSource = source[static_cast<std::size_t>(arrayIndex)];
    Engine::AudioSource* line = activeSource.Get();
    if (line) line->Play();
    if (animatorController) {
        // A source that is gone or has no clip gives a wait of 0 s.
        waitTime = line && line->clip ? line->clip->length : 0.0f;
        activeProcess = StartRoutine(HoldFlag());
    }
}

Engine::Routine PlayRandomAudioClip::HoldFlag() {
    if (auto* animator = animatorController.Get()) animator->SetBool(parameter, true);
    co_await Engine::WaitForSeconds{waitTime};
    // Resolved again because the animator may have been destroyed during the wait.
    if (auto* animator = animatorController.Get()) animator->SetBool(parameter, false);
    activeProcess = {};
}

}  // namespace Common::Scripts::Audio
