/*
 * Mute state is read from and written to a stored preference, while the sound itself changes when
 * ApplyMuteSettings passes that state to the audio middleware. SetMutePreference does not apply
 * the change, so a caller sets the preference first and then applies it. Listener switching and
 * the voice-over flags work independently of both.
 */
#include "framework/game/AudioManager.h"

#include <stdexcept>

#include "engine/audio/AudioMiddleware.h"
#include "framework/app/ApplicationManager.h"
#include "framework/save/PreferencesManager.h"

namespace QuorvexVR::Application::Game::Audio {

void AudioManager::OnAwake(ApplicationManager& application) {
    BaseManager::OnAwake(application);
    if (auto* preferences = application.PreferencesManager())
        mutePreference = &preferences->GetPreference<bool>(mutePreferenceKey, false);
}

bool AudioManager::MutePreference() const { return mutePreference && mutePreference->Value(); }

void AudioManager::SetMutePreference(bool value) {
    if (mutePreference) mutePreference->SetValue(value);
}

void AudioManager::ApplyMuteSettings(bool fullApply) {
    Engine::AudioMiddleware& audio = Engine::AudioMiddleware::Get();
    if (MutePreference()) {
        audio.MuteAll();
        // A full mute needs a full unmute later, since a plain unmute leaves playback and the
        // mixer paused.
        if (fullApply) {
            audio.PauseAll();
            audio.PauseMixer();
        }
    } else {
        audio.UnmuteAll();
        if (fullApply) {
            audio.ResumeAll();
            audio.ResumeMixer();
        }
    }
}

void AudioManager::SetActiveAudioListener(Engine::Component* listener) {
    if (activeAudioListener.Get() == listener) return;
    if (auto* previous = activeAudioListener.Get()) previous->SetEnabled(false);
    activeAudioListener.Reset(listener);
    if (listener) listener->SetEnabled(true);
}

void AudioManager::SetMissionVOAsPlayed(int index) {
    // Index order differs from the struct's member order: 0 is Halvek here, while Thalvor is
    // declared first.
    MissionVOData* flags[] = {&playMissionVOData.HalvekPlayedStatus,   &playMissionVOData.CorvanePlayedStatus,
                              &playMissionVOData.ThalvorPlayedStatus,  &playMissionVOData.ZephranPlayedStatus,
                              &playMissionVOData.OrthellePlayedStatus, &playMissionVOData.KestamirPlayedStatus};
    if (index < 0 || index > 5) throw std::out_of_range("index");
    // Read before it is set: on fresh flags the first call for an index leaves
    // CurrentLevelVOPlayed false, the second leaves it true.
    currentLevelVOPlayed = flags[index]->missionVOPlayed;
    flags[index]->missionVOPlayed = true;
}

}  // namespace QuorvexVR::Application::Game::Audio
