#pragma once
// The boss's behaviour. It answers each phase the bus announces with that phase's routine, made once
// when the boss is created: the chase of phase 1 (two weak points), the eyes of phase 2 (three eyes,
// rocket fish and goo), the flight of phase 3 through the branching caves, and the stop at the end
// cave (phase 4, announced by the end-game volume). A phase's routine reports its goal on the bus,
// which moves the level controller on. Beside them, every 0.15 s of the boss's clock it checks
// whether the player has swum past it and whether it has got away (a loss), and the player's ram
// stuns it for a while.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/math/Math.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/thalvor/environment/ModuleType.h"
#include "episodes/thalvor/eventssystem/BossAIPhaseGoalsEvent.h"
#include "episodes/thalvor/eventssystem/BossTargetHitEvent.h"

namespace Thalvor {
class ThalvorGameManager;
}
namespace Thalvor::Prototype {
class DeviceController;
}
namespace Thalvor::EventsSystem {
class BossEscapeEvent;
class BossStunEffectEvent;
class GameBeginEvent;
class PhaseChangeEvent;
}  // namespace Thalvor::EventsSystem

namespace Thalvor::Boss {

class BossAnimationControl;
class BossAttack;
class BossHitSpotControl;
class BossMovement;
class WaypointFollow;

class BossAI : public Engine::Component {
public:
    // Seconds of the boss's clock between two checks of the update loop.
    static constexpr float CheckInterval = 0.15f;

    Engine::Ref<ThalvorGameManager> thalvorGameManager;
    Engine::Ref<WaypointFollow> waypointFollow;
    Engine::Handle<BossMovement> bossMovement;
    Engine::Handle<BossHitSpotControl> bossHitSpotControl;
    Engine::Handle<BossAnimationControl> bossAnimControl;
    Engine::Handle<BossAttack> bossAttack;
    Engine::Handle<Engine::GameObject> playerTransform;
    int currentPhase = 0;
    bool playerGotInFront = false;
    float resetSpeed = 0.0f;
    // Beyond this distance from the player the boss has got away.
    float escapeDistance = 2000.0f;
    float phaseStartChaseDistance = 500.0f;
    float phaseStartEscapeSpeed = 2.5f;
    float defaultDistToPlayer = 440.0f;
    bool playerInRange = false;
    int numberOfHitsOnBoss = 0;
    bool bossHasBeenStunned = false;
    bool phaseTwoBossAttackStarted = false;
    Environment::ModuleType currentModType = Environment::ModuleType::Tunnel;
    Engine::Ref<Engine::Timeline> timeline;
    Engine::Ref<Prototype::DeviceController> speedBoostScriptMobile;
    EventsSystem::BossTargetHitEvent bossHitEventSend;
    EventsSystem::BossAIPhaseGoalsEvent bossPhaseEventSend;
    Engine::Ref<Engine::GameObject> inFrontObj;
    // Entry k: the (shortest, longest) pause in seconds between two rocket-fish volleys of the eyes'
    // phase after k destroyed eyes.
    std::vector<Engine::Vector2> fishIntervals = std::vector<Engine::Vector2>(3, Engine::Vector2(0.0f));

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;
    bool CallNamed(std::string_view name) override;

    void Init();
    void GameBegun(const EventsSystem::GameBeginEvent&);
    void StartUpdateLoop();
    void HandlePhaseChange(const EventsSystem::PhaseChangeEvent& ev);
    void HandleBossStunEffect(const EventsSystem::BossStunEffectEvent& ev);
    void HandleEscaped(const EventsSystem::BossEscapeEvent&) {}
    void BossDamaged(const EventsSystem::BossTargetHitEvent& ev);
    void beginStun();
    void endStun();
    void SpawnFish();
    void SendPhaseGoalUpdate(int phase);
    bool CheckPlayerInFront();

    int UpdateLoopsStarted() const { return updateLoopsStarted; }

private:
    Engine::Routine UpdateLoop();
    Engine::Routine PhaseOne();
    // Waits, a frame at a time, until the boss is `distance` away from the player.
    Engine::Routine RunOutTo(float distance);
    Engine::Routine PhaseTwo();
    // The eyes' phase, step by step: the boss hides, and once in a wide cave backs away from the
    // player while closing in, firing rocket fish and spitting goo, until its eyes are hit; after
    // each hit it hides again.
    struct EyesPhase;
    void StopTailElectricity();
    void BlinkEyes(EyesPhase& phase);
    void AimGoo();
    bool InWideCave() const;
    void BeginBackingAway(EyesPhase& phase);
    void FireFishWhenDue(EyesPhase& phase, int hits);
    void CloseIn(EyesPhase& phase);
    void SpitGoo(EyesPhase& phase);
    void HideAfterHit(EyesPhase& phase);
    void EndEyesPhase(EyesPhase& phase);
    Engine::Routine PhaseThree();
    Engine::Routine PhaseFour();
    Engine::Routine Stun(float timeStun);
    // One plan of the movement: target distance, near speed; near rate 10, far speed 1, far rate 10.
    void SetDistance(float distance, float nearSpeed);
    float DistanceToPlayer() const;
    double BossTime() const;
    float BossDeltaTime() const;
    void StartPhase(Engine::Routine& routine);

    Engine::Routine phaseOneRoutine, phaseTwoRoutine, phaseThreeRoutine, phaseFourRoutine;
    Engine::Subscription gameBegun, phaseChange, bossStun, bossEscaped;
    int updateLoopsStarted = 0;
};

}  // namespace Thalvor::Boss
