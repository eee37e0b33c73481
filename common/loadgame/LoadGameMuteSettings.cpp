/*
 * Picks one of two mixer snapshots from the mute preference, which it reads once, at creation,
 * through the transition menu's application; without an audio manager it leaves the mixer alone
 * and logs nothing.
 */
#include "common/loadgame/LoadGameMuteSettings.h"

#include "engine/core/Log.h"
#include "framework/app/ApplicationManager.h"
#include "framework/game/AudioManager.h"

namespace LoadGame {

void LoadGameMuteSettings::OnCreate() {
    auto* menu = transitionMenu.Get();
    if (!menu) {
        Engine::Log::ErrorFormat("{0} has no transition menu; the mixer keeps its snapshot.", Name());
        return;
    }
    auto* application = menu->GetApplicationManager();
    auto* audio = application ? application->AudioManager() : nullptr;
    if (!audio) return;
    (audio->MutePreference() ? muted : notMuted).TransitionTo(TransitionSeconds);
}

}  // namespace LoadGame
