#pragma once
// The loading scene's mixer follows the player's mute choice from the scene's creation on.
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "framework/ui/TransitionMenu.h"

namespace LoadGame {

class LoadGameMuteSettings : public Engine::Component {
public:
    static constexpr float TransitionSeconds = 0.01f;

    Engine::AudioMixerSnapshot muted;
    Engine::AudioMixerSnapshot notMuted;
    Engine::Handle<QuorvexVR::Application::UI::TransitionMenu> transitionMenu;

    void OnCreate() override;
};

}  // namespace LoadGame
