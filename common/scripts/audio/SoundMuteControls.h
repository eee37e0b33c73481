#pragma once
// The settings' mute buttons: apply the stored mute choice when created and store a new one when the
// player presses a button. The choice lives in the preference "Varnhold.Mute" and is written only
// through a game manager's application object (controls without a game manager change the sound
// but not the stored choice).
//
// On the run's boot-up path ("Varnhold.BootUp" read true) the controls unmute the sound without
// writing the preference, so the player's stored choice survives the hub's first start.
#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "framework/app/ApplicationManager.h"
#include "framework/game/GameManager.h"

namespace Common::Scripts::Audio {

class SoundMuteControls : public Engine::Component {
public:
    static constexpr const char* MutePreferenceName = "Varnhold.Mute";
    static constexpr const char* BootUpPreferenceName = "Varnhold.BootUp";

    Engine::Handle<QuorvexVR::Application::Game::GameManager> gm;
    Engine::BindableEvent<> settingsShowMuted;
    Engine::BindableEvent<> settingsShowUnmuted;
    bool initialBoot = false;
    // The mute state these controls last applied or read.
    bool audioPreference = false;
    Engine::Handle<QuorvexVR::Application::ApplicationManager> applicationManager;

    void OnCreate() override;

    void MuteAllSet();
    void UnmuteAllSet();
    void MuteAll();
    void UnmuteAll();
    void CheckMuteSettings();

private:
    void StoreMute(bool muted);
};

}  // namespace Common::Scripts::Audio
