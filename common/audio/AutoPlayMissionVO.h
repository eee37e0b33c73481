#pragma once
// The mission voice-over at the start of a briefing: after a delay, the hero's voice player speaks,
// but only the first time that hero's briefing closes in a run (the audio manager keeps the flags).
#include <array>

#include "common/scripts/audio/PlayRandomAudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "framework/app/ApplicationManager.h"

namespace Common::Audio {

class AutoPlayMissionVO : public Engine::Component {
public:
    // One voice player per hero, indexed by game value minus one.
    std::array<Engine::Handle<Scripts::Audio::PlayRandomAudioClip>, 6> playMissionVO{};
    float delay = 0.0f;

    // An index outside 0..5 (the hub's -1) plays nothing.
    void PlayMissionVO(QuorvexVR::Application::ApplicationManager* applicationManager, int index);

private:
    Engine::Routine MissionVO(Engine::Handle<QuorvexVR::Application::ApplicationManager> applicationManager, int index);
};

}  // namespace Common::Audio
