/*
 * Reads the stored mute choice at creation, applies it to the audio middleware, then serves later
 * changes. MuteAllSet and UnmuteAllSet store the choice through StoreMute and then switch the
 * sound, while MuteAll and UnmuteAll only switch it. CheckMuteSettings raises one of two events
 * from audioPreference, without asking the middleware.
 */
#include "common/scripts/audio/SoundMuteControls.h"

#include "engine/audio/AudioMiddleware.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/save/PreferencesManager.h"

namespace Common::Scripts::Audio {

void SoundMuteControls::OnCreate() {
    applicationManager.Reset(GetWorld().FindObjectOfType<QuorvexVR::Application::ApplicationManager>(true));
    auto* preferences = applicationManager ? applicationManager->PreferencesManager() : nullptr;
    if (!preferences) {
        Engine::Log::ErrorFormat("{0} on {1} found no application object with preferences; the sound stays as it is.",
                                 TypeName(), Name());
        return;
    }
    // The fallback is false, so a missing boot-up entry leads to the normal path, where the stored
    // choice is applied.
    initialBoot = preferences->GetPreference<bool>(BootUpPreferenceName, false).Value();
    if (!initialBoot) {
        audioPreference = preferences->GetPreference<bool>(MutePreferenceName, false).Value();
        if (audioPreference) {
            MuteAllSet();
            return;
        }
        UnmuteAllSet();
        return;
    }
    // Boot-up: sound on for the intro, the stored choice left as the player made it.
    audioPreference = false;
    UnmuteAll();
}

// The write goes through the game manager's application, while OnCreate reads through the one it
// finds in the world. audioPreference follows only after the preference was written.
void SoundMuteControls::StoreMute(bool muted) {
    if (!gm) return;
    auto* application = gm->ApplicationManager();
    auto* preferences = application ? application->PreferencesManager() : nullptr;
    if (!preferences) {
        Engine::Log::ErrorFormat("{0} on {1}: the game manager has no preferences; the mute choice is not stored.",
                                 TypeName(), Name());
        return;
    }
    preferences->GetPreference<bool>(MutePreferenceName, false).SetValue(muted);
    audioPreference = muted;
}

void SoundMuteControls::MuteAllSet() {
    StoreMute(true);
    MuteAll();
}

void SoundMuteControls::UnmuteAllSet() {
    StoreMute(false);
    UnmuteAll();
}

void SoundMuteControls::MuteAll() { GetWorld().GetSubsystem<Engine::AudioMiddleware>().MuteAll(); }

void SoundMuteControls::UnmuteAll() { GetWorld().GetSubsystem<Engine::AudioMiddleware>().UnmuteAll(); }

void SoundMuteControls::CheckMuteSettings() {
    if (audioPreference) settingsShowMuted.Invoke();
    else settingsShowUnmuted.Invoke();
}

}  // namespace Common::Scripts::Audio
