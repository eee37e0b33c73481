#pragma once
// Pauses and silences every sound while the game is paused. Coming back it unmutes only when the
// player has not muted the game: the pause must not undo the mute preference.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace Kestamir {

class KestamirGameManager;

class SoundPauseController : public Engine::Component {
public:
    Engine::Ref<KestamirGameManager> kestamirGameManager;

    void OnCreate() override;
    void OnTeardown() override { gamePaused.Reset(); }
    void OnGameModePause(bool status);
    void pauseMasterVolume();
    void UnpauseMasterVolume();

private:
    Engine::Subscription gamePaused;
};

}  // namespace Kestamir
