/*
 * Sends the player's named sounds to the cue component, and ends the heat-vision loop through the
 * audio middleware.
 */
#include "episodes/kestamir/KestamirAudioController.h"

#include "common/scripts/audio/SoundCueEvent.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/core/World.h"

namespace Kestamir {

// Stays silent if no cue is set.
void KestamirAudioController::Play(const char* eventName) const {
    if (Common::Scripts::Audio::SoundCueEvent* cue = soundCueEvent.Get()) cue->Play(eventName);
}

void KestamirAudioController::StopAudioHeatVisionLoop() {
    GetWorld().GetSubsystem<Engine::AudioMiddleware>().StopBusOn(HeatVisionLoopGroup, GetGameObject());
}

}  // namespace Kestamir
