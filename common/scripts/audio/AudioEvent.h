#pragma once
#include <string>

#include "common/scripts/audio/SoundCueEvent.h"
#include "engine/core/Handle.h"

namespace Common::Scripts::Audio {

// One entry of a random cue player: the cue to fire and the sound event it fires.
struct AudioEvent {
    Engine::Handle<SoundCueEvent> audioevent;
    std::string eventName;
};

}  // namespace Common::Scripts::Audio
