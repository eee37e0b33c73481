#pragma once
// Fires a named sound event of the audio middleware at a scene object; optionally only the first time.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"

namespace Common::Scripts::Audio {

class SoundCueEvent : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> position;
    bool onlyPlayOnce = false;
    bool hasPlayed = false;

    // Silent without a position object; with onlyPlayOnce, silent after the first firing.
    void Play(std::string_view eventName);
};

}  // namespace Common::Scripts::Audio
