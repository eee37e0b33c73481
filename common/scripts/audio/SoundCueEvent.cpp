/*
 * Posts a named sound event at a scene object, and with onlyPlayOnce set drops later calls,
 * whatever name they carry.
 */
#include "common/scripts/audio/SoundCueEvent.h"

#include "engine/audio/AudioMiddleware.h"
#include "engine/core/World.h"

namespace Common::Scripts::Audio {

void SoundCueEvent::Play(std::string_view eventName) {
    Engine::GameObject* at = position.Get();
    // Returning before the flag is set keeps a missing position from using up the single play.
    if (!at) return;
    if (onlyPlayOnce) {
        if (hasPlayed) return;
        hasPlayed = true;
    }
    GetWorld().GetSubsystem<Engine::AudioMiddleware>().PostEvent(eventName, at);
}

}  // namespace Common::Scripts::Audio
