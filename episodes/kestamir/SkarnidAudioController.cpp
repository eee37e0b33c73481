/*
 * Plays the Skarnid's named sound events through its cue, silently skipping them when no cue is
 * set, and stops the hover loop on this object.
 */
#include "episodes/kestamir/SkarnidAudioController.h"

#include "common/scripts/audio/SoundCueEvent.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/core/World.h"

namespace Kestamir {

void SkarnidAudioController::Play(const char* eventName) const {
    if (Common::Scripts::Audio::SoundCueEvent* cue = soundCueEvent.Get()) cue->Play(eventName);
}

void SkarnidAudioController::StopAudioHoverLoop() {
    GetWorld().GetSubsystem<Engine::AudioMiddleware>().StopBusOn(HoverLoopGroup, GetGameObject());
}

}  // namespace Kestamir
