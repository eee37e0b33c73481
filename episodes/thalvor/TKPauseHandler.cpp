/*
 * Turns the game's pause signal into a freeze and a thaw of actors, rig and sound. PauseActivated
 * handles both directions; PauseSound and Resume are routines whose handles are kept, so a quick
 * change of state can stop the one still waiting.
 */
#include "episodes/thalvor/TKPauseHandler.h"

#include "engine/audio/AudioMiddleware.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "episodes/thalvor/ThalvorGameManager.h"
#include "episodes/thalvor/boss/BossAI.h"
#include "episodes/thalvor/boss/BossMovement.h"
#include "episodes/thalvor/eventssystem/EventsJunction.h"
#include "episodes/thalvor/player/PlayerControl.h"
#include "framework/app/ApplicationManager.h"
#include "framework/save/PreferencesManager.h"

namespace Thalvor {

namespace {

void Switch(Engine::Component* component, bool value) {
    if (component) component->SetEnabled(value);
}

}  // namespace

void TKPauseHandler::OnBegin() {
    timeline.Reset(GetComponent<Engine::Timeline>());
    if (ThalvorGameManager* manager = thManagerRef.Get())
        gamePaused = manager->GamePaused.Subscribe(Engine::Delegate<bool>::Bind<&TKPauseHandler::PauseActivated>(this));
    auto* application = QuorvexVR::Application::Game::GameManager::ApplicationManager();
    // Read only here, so a mute change made during the level does not reach this handler. Without
    // preferences it stays false and the sound is paused as usual.
    if (auto* preferences = application ? application->PreferencesManager() : nullptr)
        mutePref = preferences->GetPreference<bool>("Varnhold.Mute", false).Value();
}

void TKPauseHandler::PauseActivated(bool status) {
    ThalvorGameManager* manager = thManagerRef.Get();
    if (!status) {
        resuming.Stop();
        resuming = StartRoutine(Resume());
        return;
    }
    // Ends a resume still waiting for the end of its frame, which would otherwise switch the
    // actors back on in the paused level.
    resuming.Stop();
    if (manager && manager->bGameHasBegun) {
        Switch(thMovement.Get(), false);
        Switch(bossMovement.Get(), false);
        Switch(bossAI.Get(), false);
        Switch(playerCaster.Get(), false);
        FreezeRig();
    }
    if (!mutePref) {
        // A second pause signal restarts the half second rather than leaving two waits running.
        pendingSoundPause.Stop();
        pendingSoundPause = StartRoutine(PauseSound());
    }
    pausedEvent.isPaused = true;
    EventsSystem::EventsJunction::instance(GetWorld()).Raise(pausedEvent);
}

Engine::Routine TKPauseHandler::PauseSound() {
    co_await Engine::WaitForSecondsRealtime{SoundPauseDelay};
    auto& audio = GetWorld().GetSubsystem<Engine::AudioMiddleware>();
    audio.PauseAll();
    audio.MuteAll();
    audio.PauseMixer();
}

Engine::Routine TKPauseHandler::Resume() {
    if (!mutePref) {
        pendingSoundPause.Stop();
        auto& audio = GetWorld().GetSubsystem<Engine::AudioMiddleware>();
        audio.ResumeAll();
        audio.UnmuteAll();
        audio.ResumeMixer();
    }
    // The sound is already back by here; a new pause in this same frame can still stop the routine
    // before the actors wake.
    co_await Engine::EndOfFrame{};
    ThalvorGameManager* manager = thManagerRef.Get();
    if (!manager || !manager->bGameHasBegun) co_return;
    Switch(thMovement.Get(), true);
    ThawRig();
    // After the end of play the boss's movement stays off, while its behaviour below is still
    // switched on.
    if (!ThalvorGameManager::isDemoComplete.In(GetWorld())) Switch(bossMovement.Get(), true);
    if (Boss::BossAI* boss = bossAI.Get()) {
        boss->SetEnabled(true);
        boss->StartUpdateLoop();
    }
    Switch(playerCaster.Get(), true);
    pausedEvent.isPaused = false;
    EventsSystem::EventsJunction::instance(GetWorld()).Raise(pausedEvent);
}

// Switching the swimmer off stops its steering, not its body: the rig would drift on at full speed
// through the paused level (into weak points whose boss is not listening).
void TKPauseHandler::FreezeRig() {
    Player::PlayerControl* player = thMovement.Get();
    auto* body = player ? player->GetComponent<Engine::Rigidbody>() : nullptr;
    // A pause that cancels a waiting resume finds the rig still frozen. Storing again would
    // replace the saved velocity, say 20 forward, with the 0 set below, and the swimmer would
    // resume at a standstill.
    if (!body || rigFrozen) return;
    frozenVelocity = body->Velocity();
    body->SetVelocity(Engine::Vector3(0.0f));
    rigFrozen = true;
}

void TKPauseHandler::ThawRig() {
    if (!rigFrozen) return;
    // Cleared even when the body has gone, so a later pause can store a fresh velocity.
    rigFrozen = false;
    Player::PlayerControl* player = thMovement.Get();
    if (auto* body = player ? player->GetComponent<Engine::Rigidbody>() : nullptr) body->SetVelocity(frozenVelocity);
}

void TKPauseHandler::OnTeardown() {
    // Dropped first, so no pause signal arrives with the references cleared.
    gamePaused.Reset();
    thManagerRef.Reset();
    thMovement.Reset();
    bossMovement.Reset();
    bossAI.Reset();
    playerCaster.Reset();
    timeline.Reset();
}

}  // namespace Thalvor
