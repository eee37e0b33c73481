#pragma once
// The global mute preference, the one enabled audio listener, and the per-hero flags that tell whether
// a hero's mission voice-over has already played this run.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "framework/app/BaseManager.h"

namespace QuorvexVR::Application::Preferences {
template <class T>
class TypedPreference;
}

namespace QuorvexVR::Application::Game::Audio {

class AudioManager final : public BaseManager {
public:
    struct MissionVOData {
        bool missionVOPlayed = false;
    };
    struct PlayedMissionVOData {
        MissionVOData ThalvorPlayedStatus;
        MissionVOData CorvanePlayedStatus;
        MissionVOData HalvekPlayedStatus;
        MissionVOData ZephranPlayedStatus;
        MissionVOData KestamirPlayedStatus;
        MissionVOData OrthellePlayedStatus;
    };

    PlayedMissionVOData playMissionVOData;
    // The shared mute controls read "Varnhold.Mute" directly, so this must stay that name.
    std::string mutePreferenceKey = "Varnhold.Mute";

    void OnAwake(ApplicationManager& applicationManager) override;

    bool MutePreference() const;
    void SetMutePreference(bool value);
    void ApplyMuteSettings(bool fullApply);

    // At most one listener is enabled by this manager; none disables the previous one.
    Engine::Component* ActiveAudioListener() const { return activeAudioListener.Get(); }
    void SetActiveAudioListener(Engine::Component* listener);

    const PlayedMissionVOData& PlayedMissionVO() const { return playMissionVOData; }
    bool CurrentLevelVOPlayed() const { return currentLevelVOPlayed; }
    // index = game index - 1; std::out_of_range outside 0 to 5.
    void SetMissionVOAsPlayed(int index);

private:
    bool currentLevelVOPlayed = false;
    Preferences::TypedPreference<bool>* mutePreference = nullptr;
    Engine::Handle<Engine::Component> activeAudioListener;
};

}  // namespace QuorvexVR::Application::Game::Audio
