#pragma once
// Pauses the arena with the game: tells the enemies, switches the player's weapon colliders, and
// pauses and mutes all sound half a second into the pause (so the pause menu's own sound is heard
// first). Resuming brings the sound back at once and cancels a pending pause of it.
#include <vector>

#include "common/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/core/WorldLocal.h"
#include "engine/physics/Collider.h"
#include "engine/timecontrol/Timeline.h"

namespace Orthelle {
class OrthelleManager;
}

namespace Orthelle::QX {

class QXPauseHandler : public Common::Singleton<QXPauseHandler> {
public:
    using QXPauseEvent = Engine::Event<bool>;
    // Class-level: the arena paused (true) or resumed (false).
    static inline const Engine::WorldLocal<QXPauseEvent> QXPaused;

    static constexpr double SoundPauseDelay = 0.5;

    Engine::Handle<OrthelleManager> OrthelleManagerRef;
    std::vector<Engine::Handle<Engine::Collider>> CollidersToControl;

    bool GameIsPaused() const { return gameIsPaused; }
    void SetGameIsPaused(bool value) { gameIsPaused = value; }

    void PauseActivated(bool status);
    void UnpauseMasterVolume();

    void OnActivate() override;
    void OnBegin() override;
    void OnTeardown() override;

private:
    Engine::Routine PauseMasterVolume();
    bool MutePreferenceSet() const;

    bool gameIsPaused = false;
    Engine::Handle<Engine::Timeline> timeline;
    Engine::RoutineHandle pendingSoundPause;
    Engine::Subscription gamePaused;
};

}  // namespace Orthelle::QX
