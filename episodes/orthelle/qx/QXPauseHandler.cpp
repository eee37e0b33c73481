/*
 * Relays the match manager's pause signal, subscribed to in OnBegin, to the arena. PauseActivated
 * records the state, raises QXPaused, switches the listed colliders and then deals with sound.
 * Pausing sound goes through a delayed routine, while resuming calls UnpauseMasterVolume directly,
 * and a set mute preference keeps both from touching the audio.
 */
#include "episodes/orthelle/qx/QXPauseHandler.h"

#include "engine/audio/AudioMiddleware.h"
#include "engine/core/World.h"
#include "episodes/orthelle/OrthelleManager.h"
#include "episodes/orthelle/qx/ArenaRules.h"
#include "framework/app/ApplicationManager.h"
#include "framework/game/AudioManager.h"

namespace Orthelle::QX {

// With no application or no audio manager this reads as false, so sound is then paused and resumed
// normally.
bool QXPauseHandler::MutePreferenceSet() const {
    auto* application = QuorvexVR::Application::Game::GameManager::ApplicationManager();
    auto* audio = application ? application->AudioManager() : nullptr;
    return audio && audio->MutePreference();
}

// Lifts a pause or mute still in force on the audio when this object activates.
void QXPauseHandler::OnActivate() {
    if (!MutePreferenceSet()) UnpauseMasterVolume();
}

void QXPauseHandler::OnBegin() {
    timeline.Reset(GetComponent<Engine::Timeline>());
    if (OrthelleManager* manager = ArenaRules::Manager(OrthelleManagerRef))
        gamePaused = manager->GamePaused.Subscribe(Engine::Delegate<bool>::Bind<&QXPauseHandler::PauseActivated>(this));
}

void QXPauseHandler::PauseActivated(bool status) {
    gameIsPaused = status;
    QXPaused.In(GetWorld()).Raise(status);
    for (const auto& collider : CollidersToControl)
        if (auto* c = collider.Get()) c->SetEnabled(!status);
    if (MutePreferenceSet()) return;
    if (status) {
        // Dropping the earlier routine first keeps at most one pending, so a repeated pause starts
        // the half second afresh.
        StopRoutine(pendingSoundPause);
        pendingSoundPause = StartRoutine(PauseMasterVolume());
    } else {
        // A resume inside the half second must not be followed by the pause it overtook.
        StopRoutine(pendingSoundPause);
        UnpauseMasterVolume();
    }
}

Engine::Routine QXPauseHandler::PauseMasterVolume() {
    co_await Engine::WaitForSeconds{SoundPauseDelay, timeline.Get()};
    auto& audio = GetWorld().GetSubsystem<Engine::AudioMiddleware>();
    audio.PauseAll();
    audio.MuteAll();
    audio.PauseMixer();
}

void QXPauseHandler::UnpauseMasterVolume() {
    auto& audio = GetWorld().GetSubsystem<Engine::AudioMiddleware>();
    audio.ResumeAll();
    audio.UnmuteAll();
    audio.ResumeMixer();
}

void QXPauseHandler::OnTeardown() {
    gamePaused.Reset();
    timeline.Reset();
    OrthelleManagerRef.Reset();
    CollidersToControl.clear();
    Common::Singleton<QXPauseHandler>::OnTeardown();
}

}  // namespace Orthelle::QX
