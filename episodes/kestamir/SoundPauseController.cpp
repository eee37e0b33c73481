/*
 * Follows the game manager's pause signal and switches the audio middleware as a whole. Pausing
 * and resuming touch the same three things, the events, the mute and the mixer, so a change to one
 * side needs its counterpart in the other.
 */
#include "episodes/kestamir/SoundPauseController.h"

#include "engine/audio/AudioMiddleware.h"
#include "engine/core/World.h"
#include "episodes/kestamir/KestamirGameManager.h"
#include "framework/app/ApplicationManager.h"
#include "framework/game/AudioManager.h"

namespace Kestamir {

void SoundPauseController::OnCreate() {
    if (!kestamirGameManager.Get()) kestamirGameManager.Reset(GetWorld().FindObjectOfType<KestamirGameManager>());
    // The delegate is bound to this object, so OnTeardown has to drop the subscription. With no
    // manager in the world nothing is subscribed.
    if (KestamirGameManager* manager = kestamirGameManager.Get())
        gamePaused = manager->GamePaused.Subscribe(Engine::Delegate<bool>::Bind<&SoundPauseController::OnGameModePause>(this));
}

void SoundPauseController::OnGameModePause(bool status) {
    if (status) pauseMasterVolume();
    else UnpauseMasterVolume();
}

void SoundPauseController::pauseMasterVolume() {
    auto& audio = GetWorld().GetSubsystem<Engine::AudioMiddleware>();
    audio.PauseAll();
    audio.MuteAll();
    audio.PauseMixer();
}

void SoundPauseController::UnpauseMasterVolume() {
    auto& audio = GetWorld().GetSubsystem<Engine::AudioMiddleware>();
    audio.ResumeAll();
    auto* application = QuorvexVR::Application::Game::GameManager::ApplicationManager();
    auto* preferences = application ? application->AudioManager() : nullptr;
    // With no application or audio settings to ask, the sound is unmuted.
    if (!preferences || !preferences->MutePreference()) audio.UnmuteAll();
    audio.ResumeMixer();
}

}  // namespace Kestamir
