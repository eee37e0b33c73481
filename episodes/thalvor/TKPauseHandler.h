#pragma once
// Freezes the underwater level with the game's pause: once play has begun it switches off the
// swimmer, the boss's movement and behaviour and the gaze raycaster, stops the swimmer's rig where it
// is, pauses the sound half a second into the pause (so the pause menu's own sound is heard first)
// unless all sound is muted, and tells the bus. Resuming brings the sound back at once and the actors
// at the end of that frame.
//
// The half-second wait runs on real time, since the game's clocks ease towards 0 during it; a resume
// within it cancels the pending pause of the sound, which would otherwise silence the resumed game.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/math/Math.h"
#include "engine/timecontrol/Timeline.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "episodes/thalvor/eventssystem/GamePausedEvent.h"

namespace Thalvor::Player {
class PlayerControl;
}

namespace Thalvor::Boss {
class BossMovement;
class BossAI;
}  // namespace Thalvor::Boss

namespace Thalvor {

class ThalvorGameManager;

class TKPauseHandler : public Engine::Component {
public:
    static constexpr double SoundPauseDelay = 0.5;

    Engine::Ref<ThalvorGameManager> thManagerRef;
    Engine::Ref<Player::PlayerControl> thMovement;
    Engine::Ref<Boss::BossMovement> bossMovement;
    Engine::Ref<Boss::BossAI> bossAI;
    Engine::Ref<Engine::PhysicsRaycaster> playerCaster;

    void OnBegin() override;
    void OnTeardown() override;
    void PauseActivated(bool status);

    bool MutePref() const { return mutePref; }

private:
    Engine::Routine PauseSound();
    Engine::Routine Resume();
    void FreezeRig();
    void ThawRig();

    Engine::Handle<Engine::Timeline> timeline;
    bool mutePref = false;
    Engine::Subscription gamePaused;
    Engine::RoutineHandle pendingSoundPause;
    Engine::RoutineHandle resuming;
    // The swimmer's velocity when the pause stopped it, given back on resume.
    Engine::Vector3 frozenVelocity{0.0f};
    bool rigFrozen = false;
    EventsSystem::GamePausedEvent pausedEvent;
};

}  // namespace Thalvor
