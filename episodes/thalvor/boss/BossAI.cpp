/*
 * Runs the boss's fight as one coroutine per phase, started by phase-change events and steered by
 * a shared count of kills on its weak points. The looping phases run while currentPhase keeps
 * their number; the first two clear the count and raise a goal event, then go on looping until a
 * phase change arrives. Movement is asked for through target distances, and progress is read back
 * from the measured distance to the player. A separate loop begun with the game watches for
 * escape, and stuns run beside the phases through bossHasBeenStunned. OnCreate has to run before
 * the first phase event, since it builds the routines.
 */
#include "episodes/thalvor/boss/BossAI.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "episodes/thalvor/ThalvorGameManager.h"
#include "episodes/thalvor/boss/BossAnimationControl.h"
#include "episodes/thalvor/boss/BossAttack.h"
#include "episodes/thalvor/boss/BossHitSpotControl.h"
#include "episodes/thalvor/boss/BossMovement.h"
#include "episodes/thalvor/boss/WaypointFollow.h"
#include "episodes/thalvor/environment/LevelController.h"
#include "episodes/thalvor/environment/Waypoint.h"
#include "episodes/thalvor/eventssystem/BossEscapeEvent.h"
#include "episodes/thalvor/eventssystem/BossStunEffectEvent.h"
#include "episodes/thalvor/eventssystem/EventsJunction.h"
#include "episodes/thalvor/eventssystem/GameBeginEvent.h"
#include "episodes/thalvor/eventssystem/PhaseChangeEvent.h"
#include "episodes/thalvor/prototype/DeviceController.h"

namespace Thalvor::Boss {

namespace {

using Environment::ModuleType;

// Used for the log line only; a value outside the enum reads as Tunnel.
const char* ModuleTypeName(ModuleType type) {
    switch (type) {
        case ModuleType::Tunnel: return "Tunnel";
        case ModuleType::Wide: return "Wide";
        case ModuleType::Open: return "Open";
        case ModuleType::Branching: return "Branching";
    }
    return "Tunnel";
}

}  // namespace

void BossAI::OnCreate() {
    // A follower already assigned is kept; the object's own component is only the fallback.
    if (!waypointFollow) waypointFollow.Reset(GetComponent<WaypointFollow>());
    bossMovement.Reset(GetComponent<BossMovement>());
    bossHitSpotControl.Reset(GetComponent<BossHitSpotControl>());
    bossAnimControl.Reset(GetComponent<BossAnimationControl>());
    bossAttack.Reset(GetComponent<BossAttack>());
    // Built once and held until their phase is announced, when StartPhase moves them out.
    phaseOneRoutine = PhaseOne();
    phaseTwoRoutine = PhaseTwo();
    phaseThreeRoutine = PhaseThree();
    phaseFourRoutine = PhaseFour();
    bossPhaseEventSend = EventsSystem::BossAIPhaseGoalsEvent(0);
    Init();
}

void BossAI::Init() {
    if (BossHitSpotControl* spots = bossHitSpotControl.Get()) {
        spots->PhaseOneWeakSpots(false);
        spots->PhaseTwoWeakSpots(false);
        spots->PhaseThreeWeakSpots(false);
    }
    if (BossMovement* movement = bossMovement.Get()) movement->setTargetDistance(defaultDistToPlayer, 1.5f, 10.0f, 1.0f, 10.0f);
}

void BossAI::OnActivate() {
    EventsSystem::EventsJunction& bus = EventsSystem::EventsJunction::instance(GetWorld());
    gameBegun = bus.Listen<&BossAI::GameBegun>(this);
    phaseChange = bus.Listen<&BossAI::HandlePhaseChange>(this);
    bossStun = bus.Listen<&BossAI::HandleBossStunEffect>(this);
    bossEscaped = bus.Listen<&BossAI::HandleEscaped>(this);
}

void BossAI::OnDeactivate() {
    gameBegun.Reset();
    phaseChange.Reset();
    bossStun.Reset();
    bossEscaped.Reset();
}

// Lets SpawnFish be called by its name; other names go on to the base class.
bool BossAI::CallNamed(std::string_view name) {
    if (name == "SpawnFish") {
        SpawnFish();
        return true;
    }
    return Component::CallNamed(name);
}

void BossAI::GameBegun(const EventsSystem::GameBeginEvent&) {
    // The main camera stands for the player in the in-front check.
    if (Engine::Camera* camera = Engine::Camera::Main()) playerTransform.Reset(&camera->GetGameObject());
    StartUpdateLoop();
}

void BossAI::StartUpdateLoop() {
    ++updateLoopsStarted;
    StartRoutine(UpdateLoop());
}

// Takes the routine out of its member, which is how a second announcement finds nothing to start.
void BossAI::StartPhase(Engine::Routine& routine) {
    // Each phase's routine exists once: announcing a phase again starts nothing.
    if (routine.Valid()) StartRoutine(std::move(routine));
}

void BossAI::HandlePhaseChange(const EventsSystem::PhaseChangeEvent& ev) {
    // Set before the start, because the looping routines test it and would end at once on the old
    // number. The same change makes the previous phase's loop finish at its next test.
    currentPhase = ev.currentPhase;
    switch (currentPhase) {
        case 1: StartPhase(phaseOneRoutine); break;
        case 2: StartPhase(phaseTwoRoutine); break;
        case 3: StartPhase(phaseThreeRoutine); break;
        case 4: StartPhase(phaseFourRoutine); break;
        default: break;
    }
}

void BossAI::HandleBossStunEffect(const EventsSystem::BossStunEffectEvent& ev) {
    // One stun at a time: the flag stays up until endStun, and stuns arriving before then are
    // dropped without lengthening the first.
    if (bossHasBeenStunned) return;
    bossHasBeenStunned = true;
    StartRoutine(Stun(ev.timeStun));
}

void BossAI::BossDamaged(const EventsSystem::BossTargetHitEvent& ev) {
    // Only kills count. The phases compare numberOfHitsOnBoss with their own loop counters, so
    // counting lesser hits would move them on too early.
    if (!ev.isKilled) return;
    if (BossAnimationControl* anim = bossAnimControl.Get()) anim->HitReaction();
    numberOfHitsOnBoss += 1;
}

void BossAI::beginStun() {
    if (BossMovement* movement = bossMovement.Get()) movement->BossStunned(true);
    if (BossAnimationControl* anim = bossAnimControl.Get()) anim->BossStunned();
    SetDistance(200.0f, 1.5f);
}

// Leaves the target distance at the stun's 200; the running phase has to ask for its own again, as
// RunOutTo and PhaseThree do.
void BossAI::endStun() {
    if (BossMovement* movement = bossMovement.Get()) movement->BossStunned(false);
    if (BossAnimationControl* anim = bossAnimControl.Get()) anim->BossStunnedDone();
    bossHasBeenStunned = false;
}

void BossAI::SpawnFish() {
    if (BossAttack* attack = bossAttack.Get()) attack->spawnFish(numberOfHitsOnBoss);
    if (ThalvorGameManager* manager = thalvorGameManager.Get()) manager->HooksBossFishMissles();
}

// One event object is kept and raised again with just the phase number changed.
void BossAI::SendPhaseGoalUpdate(int phase) {
    bossPhaseEventSend.bossPhaseCompleted = phase;
    EventsSystem::EventsJunction::instance(GetWorld()).Raise(bossPhaseEventSend);
}

bool BossAI::CheckPlayerInFront() {
    const Engine::GameObject* player = playerTransform.Get();
    if (!player) {
        playerGotInFront = false;
        return false;
    }
    // In the boss's own space +z is forwards, so a player level with it (z of 0) already counts as
    // in front.
    const Engine::Vector3 local = GetTransform().InverseTransformPoint(player->GetTransform().Position());
    playerGotInFront = local.z >= 0.0f;
    if (Engine::GameObject* marker = inFrontObj.Get()) marker->SetActive(playerGotInFront);
    return playerGotInFront;
}

// The last three movement settings are fixed here, so the phases vary only the distance and the
// near speed.
void BossAI::SetDistance(float distance, float nearSpeed) {
    if (BossMovement* movement = bossMovement.Get()) movement->setTargetDistance(distance, nearSpeed, 10.0f, 1.0f, 10.0f);
}

// Without a movement component this reads 0, which counts as near, so no escape is raised.
float BossAI::DistanceToPlayer() const {
    const BossMovement* movement = bossMovement.Get();
    return movement ? movement->distanceToPlayer : 0.0f;
}

// The boss's timeline is preferred so that its waits and chase follow the level's clock; engine
// time serves when none is set.
double BossAI::BossTime() const {
    const Engine::Timeline* clock = timeline.Get();
    return clock ? clock->Time() : Engine::Time::Now();
}

float BossAI::BossDeltaTime() const {
    const Engine::Timeline* clock = timeline.Get();
    return clock ? static_cast<float>(clock->DeltaTime()) : Engine::Time::DeltaTime();
}

Engine::Routine BossAI::UpdateLoop() {
    while (IsActiveAndEnabled()) {
        CheckPlayerInFront();
        const BossMovement* movement = bossMovement.Get();
        const Environment::LevelController* level = movement ? movement->levelController.Get() : nullptr;
        // Limited to the first two phases, where losing the boss matters to the level's phase
        // number. The event is raised again at each check while the boss stays beyond
        // escapeDistance.
        if (!ThalvorGameManager::isDemoComplete.In(GetWorld()) && level && level->phase <= 2 && DistanceToPlayer() > escapeDistance)
            EventsSystem::EventsJunction::instance(GetWorld()).Raise(EventsSystem::BossEscapeEvent{});
        co_await Engine::WaitForSeconds{CheckInterval, timeline.Get()};
    }
    co_await Engine::NextFrame{};
}

// Two kills end this phase. The boss runs out to its starting distance, creeps in until it is hit,
// then runs out again.
Engine::Routine BossAI::PhaseOne() {
    bool weakPointsActive = false;
    const float chaseStart = phaseStartChaseDistance;
    const float chaseEnd = 175.0f;
    const float chaseDuration = 30.0f;
    float chaseTarget = chaseStart;
    // Units per second: a start of 475 gives (475 - 175) / 30 = 10.
    const float chaseRate = (chaseStart - chaseEnd) / chaseDuration;
    // 0 means the chase is off; otherwise it stays one ahead of the kills, so equality marks a
    // fresh hit. At 1 with no kills the boss closes in; the first kill makes them equal, it runs
    // out, and the value becomes 2.
    int chaseLoop = 0;
    while (currentPhase == 1) {
        // Measured on the boss's clock as a whole, not from the start of the phase.
        // weakPointsActive keeps the opening from running twice, even after the count is cleared
        // below.
        if (BossTime() > 8.0 && !weakPointsActive && numberOfHitsOnBoss == 0) {
            weakPointsActive = true;
            if (BossHitSpotControl* spots = bossHitSpotControl.Get()) spots->PhaseOneWeakSpots(true);
            SetDistance(chaseTarget, phaseStartEscapeSpeed);
            co_await RunOutTo(chaseTarget);
            chaseLoop = 1;
        }
        if (chaseLoop > 0 && chaseLoop != numberOfHitsOnBoss) {
            chaseTarget = Engine::Mathf::MoveTowards(chaseTarget, chaseEnd, chaseRate * BossDeltaTime());
            SetDistance(chaseTarget, phaseStartEscapeSpeed);
        }
        if (chaseLoop > 0 && chaseLoop == numberOfHitsOnBoss) {
            chaseTarget = chaseStart;
            SetDistance(chaseStart, phaseStartEscapeSpeed);
            co_await RunOutTo(chaseTarget);
            chaseLoop += 1;
        }
        // Two kills in one frame can pass the count: the goal is reached at it or beyond.
        if (numberOfHitsOnBoss >= 2) {
            // Turns off both chase branches for the frames until the phase change arrives.
            chaseLoop = 0;
            // Cleared before the event goes out, so whatever answers it starts from zero.
            numberOfHitsOnBoss = 0;
            SendPhaseGoalUpdate(1);
        }
        co_await Engine::NextFrame{};
    }
    co_await Engine::NextFrame{};
}

// Waits for the measured distance rather than the requested one. PhaseOne is held here meanwhile,
// but kills still add to the count and are compared on return.
Engine::Routine BossAI::RunOutTo(float distance) {
    while (DistanceToPlayer() < distance) {
        // A stun meanwhile holds the boss at its own distance; once it is over the run out goes on,
        // or the boss would stay at the stun's distance and the phase could never end.
        if (!bossHasBeenStunned) SetDistance(distance, phaseStartEscapeSpeed);
        co_await Engine::NextFrame{};
    }
}

// The eyes' phase as its routine keeps it from frame to frame.
struct BossAI::EyesPhase {
    // Where the boss closes in to while its eyes are open to the player's shots.
    static constexpr float CloseDistance = 100.0f;
    // Seconds to close in from the hiding distance.
    static constexpr float ApproachDuration = 20.0f;
    // Nearer than this the boss spits goo.
    static constexpr float GooDistance = 350.0f;
    // Seconds the mouth stays open once this is loaded, as the goo timer runs only while it is
    // open.
    static constexpr float GooPause = 1.5f;
    // Loaded into mouthTimer on closing, so in effect it is how long the mouth stays shut before
    // opening again.
    static constexpr float MouthOpenTime = 3.0f;
    static constexpr float EyesPauseShortest = 3.0f, EyesPauseLongest = 4.0f;

    // The approach starts from the hiding distance: with 500 the rate is (500 - 100) / 20 = 20
    // units per second.
    explicit EyesPhase(float hideDistance)
        : hide(hideDistance), approachRate((hideDistance - CloseDistance) / ApproachDuration), target(hideDistance) {}

    // These count in frame time, not the boss's clock: they run on while the level is paused. The
    // goo's timer runs while the mouth is open, the mouth's rest while it is shut.
    void CountDown(float frameTime) {
        // Kept for CloseIn, which needs the same frame time for its step.
        frame = frameTime;
        fishTimer -= frame;
        if (mouthIsOpen)
            gooTimer -= frame;
        else
            mouthTimer -= frame;
        eyeTimer -= frame;
    }

    // Where the boss hides from the player between two of the player's hits.
    const float hide;
    const float approachRate;
    float target;
    float frame = 0.0f;
    // Timers fire below zero, so starting at 0 makes each due as soon as its first countdown has
    // taken some time off.
    float fishTimer = 0.0f;
    float gooTimer = 0.0f;
    float mouthTimer = 0.0f;
    float eyeTimer = 0.0f;
    // The first blink flips this, so the phase opens with the eyes shut.
    bool eyes = true;
    bool mouthIsOpen = false;
    // 0 until the boss has reached a wide cave; from then on, one more than the eyes destroyed while
    // it comes close.
    int loop = 0;
};

void BossAI::StopTailElectricity() {
    if (BossAttack* attack = bossAttack.Get())
        if (Engine::ParticleSystem* tail = attack->tailElectricity.Get(); tail && tail->IsPlaying()) tail->Stop();
}

void BossAI::BlinkEyes(EyesPhase& phase) {
    if (phase.eyeTimer >= 0.0f) return;
    // One flag drives both the weak spots and the animation, so a blink switches them together.
    phase.eyes = !phase.eyes;
    phase.eyeTimer = Engine::Random::Range(EyesPhase::EyesPauseShortest, EyesPhase::EyesPauseLongest);
    if (BossHitSpotControl* spots = bossHitSpotControl.Get()) {
        spots->PhaseTwoWeakSpots(phase.eyes);
        if (BossAnimationControl* anim = bossAnimControl.Get()) phase.eyes ? anim->OpenEyes() : anim->CloseEyes();
    }
}

// Repeated each frame because both the boss and the camera move.
void BossAI::AimGoo() {
    if (BossAttack* attack = bossAttack.Get())
        if (Engine::GameObject* pivot = attack->gooPivot.Get())
            if (const Engine::Camera* camera = Engine::Camera::Main()) pivot->GetTransform().LookAt(camera->GetTransform().Position());
}

// Without a follower or a current waypoint the answer is no, which keeps PhaseTwo waiting.
bool BossAI::InWideCave() const {
    const WaypointFollow* follower = waypointFollow.Get();
    const Environment::Waypoint* at = follower ? follower->currentWaypoint.Get() : nullptr;
    return at && at->moduleType == ModuleType::Wide;
}

// Call only straight after InWideCave has returned true, with no wait between: the follower and
// its waypoint are used without a check.
void BossAI::BeginBackingAway(EyesPhase& phase) {
    const WaypointFollow* follower = waypointFollow.Get();
    const float distance = DistanceToPlayer();
    Engine::Log::WarningFormat("Distance: {0}, CurrentModule: {1}, Safe? {2}", distance,
                               ModuleTypeName(follower->currentWaypoint->moduleType), distance < phase.target ? "True" : "False");
    // Leaving 0 is what lets PhaseTwo begin its attacks.
    phase.loop = 1;
    if (BossAnimationControl* anim = bossAnimControl.Get()) anim->BeginSwimBackwards();
}

void BossAI::FireFishWhenDue(EyesPhase& phase, int hits) {
    if (phase.fishTimer >= 0.0f) return;
    // Later hits reuse the last interval: with three entries, 5 hits pick entry 2. For an empty
    // list the subtraction wraps round, but the next line then never uses the entry.
    const std::size_t entry = std::min(static_cast<std::size_t>(std::max(hits, 0)), fishIntervals.size() - 1);
    const Engine::Vector2 interval = fishIntervals.empty() ? Engine::Vector2(0.0f) : fishIntervals[entry];
    phase.fishTimer = Engine::Random::Range(interval.x, interval.y);
    // Starts only the animation; spawning is SpawnFish's work.
    if (BossAnimationControl* anim = bossAnimControl.Get()) anim->FireRocketFish();
}

void BossAI::CloseIn(EyesPhase& phase) {
    // Stops exactly at CloseDistance, however long the frame.
    phase.target = Engine::Mathf::MoveTowards(phase.target, EyesPhase::CloseDistance, phase.approachRate * phase.frame);
    SetDistance(phase.target, phaseStartEscapeSpeed);
}

// Alternates two timers of which only one runs at a time: the mouth opens when its rest is over,
// and shuts when the goo timer runs out, which reloads both.
void BossAI::SpitGoo(EyesPhase& phase) {
    BossAnimationControl* anim = bossAnimControl.Get();
    if (phase.mouthTimer < 0.0f) {
        if (anim) anim->OpenMouth();
        phase.mouthIsOpen = true;
    }
    if (phase.gooTimer < 0.0f) {
        // Both bounds are the same, so this is a fixed 1.5 seconds.
        phase.gooTimer = Engine::Random::Range(EyesPhase::GooPause, EyesPhase::GooPause);
        if (anim) anim->CloseMouth();
        phase.mouthIsOpen = false;
        phase.mouthTimer = EyesPhase::MouthOpenTime;
    }
}

// Runs each frame after a hit until the boss is back at its hiding distance. With loop and hits
// both 1 it flees with its mouth open; on arrival loop becomes 2, and with hits below it the boss
// closes in again. Two hits at once take two passes to catch up.
void BossAI::HideAfterHit(EyesPhase& phase) {
    BossAnimationControl* anim = bossAnimControl.Get();
    phase.target = phase.hide;
    SetDistance(phase.hide, phaseStartEscapeSpeed);
    phase.eyes = false;
    if (phase.target > DistanceToPlayer()) {
        if (anim) anim->OpenMouth();
        phase.mouthIsOpen = true;
        if (phase.gooTimer < 0.0f) phase.gooTimer = Engine::Random::Range(0.7f, 1.25f);
    } else {
        if (anim) anim->CloseMouth();
        phase.mouthIsOpen = false;
        phase.loop += 1;
    }
}

void BossAI::EndEyesPhase(EyesPhase& phase) {
    phase.target = phase.hide;
    // Half as fast again as the usual retreat.
    SetDistance(phase.hide, phaseStartEscapeSpeed * 1.5f);
    if (BossAnimationControl* anim = bossAnimControl.Get()) anim->TurnAwayFromPlayer();
    numberOfHitsOnBoss = 0;
    SendPhaseGoalUpdate(2);
}

// Three kills end this phase. Each frame runs the timers and the blinking first, then either the
// attack and approach or the retreat, depending on whether the kills have caught up with
// phase.loop.
Engine::Routine BossAI::PhaseTwo() {
    StopTailElectricity();
    EyesPhase phase(phaseStartChaseDistance);
    SetDistance(phase.hide, phaseStartEscapeSpeed);
    while (currentPhase == 2) {
        phase.CountDown(Engine::Time::DeltaTime());
        BlinkEyes(phase);
        AimGoo();
        // The wait inside holds the whole routine, so the timers, the blinking and the aiming
        // stand still until a wide cave is reached.
        if (phase.loop == 0) {
            while (!InWideCave()) co_await Engine::NextFrame{};
            BeginBackingAway(phase);
        }
        // Read once so that the approach and the retreat are chosen from the same count and cannot
        // both run in one frame.
        const int hits = numberOfHitsOnBoss;
        if (phase.loop > 0 && hits < phase.loop) {
            FireFishWhenDue(phase, hits);
            CloseIn(phase);
        }
        if (phase.loop > 0 && hits < phase.loop && DistanceToPlayer() < EyesPhase::GooDistance) SpitGoo(phase);
        if (phase.loop > 0 && hits >= phase.loop && hits <= 2) HideAfterHit(phase);
        // As in the first phase, a count that passed the goal still reaches it.
        if (numberOfHitsOnBoss >= 3) EndEyesPhase(phase);
        co_await Engine::NextFrame{};
    }
    co_await Engine::NextFrame{};
}

// Reports no goal itself; it loops until a phase event changes currentPhase.
Engine::Routine BossAI::PhaseThree() {
    if (Prototype::DeviceController* hand = speedBoostScriptMobile.Get()) hand->isOutro = true;
    if (BossAnimationControl* anim = bossAnimControl.Get()) anim->ResumeSwimForwards();
    // 0 until the track branches, then one more than the kills already answered.
    int loop = 0;
    if (BossHitSpotControl* spots = bossHitSpotControl.Get()) spots->PhaseThreeWeakSpots(true);
    while (currentPhase == 3) {
        const WaypointFollow* follower = waypointFollow.Get();
        if (follower && follower->moduleType == ModuleType::Branching && loop == 0) {
            loop = 1;
            SetDistance(300.0f, 2.75f);
        }
        const int hits = numberOfHitsOnBoss;
        // The tail is charged while the boss waits for its next hit, and restarted only if it has
        // stopped.
        if (loop > 0 && hits < loop && hits <= 4)
            if (BossAttack* attack = bossAttack.Get())
                if (Engine::ParticleSystem* tail = attack->tailElectricity.Get(); tail && tail->IsStopped()) tail->Play();
        // Each of the first four kills ends a stun early and sends the boss back out to 300: loop
        // 1 with 1 kill becomes loop 2, and the tail may play again.
        if (loop > 0 && loop == hits && hits <= 4) {
            endStun();
            SetDistance(300.0f, 2.75f);
            loop += 1;
        }
        co_await Engine::NextFrame{};
    }
    co_await Engine::NextFrame{};
}

// Movement is switched off before the endgame animation starts. There is no loop, as nothing here
// depends on kills.
Engine::Routine BossAI::PhaseFour() {
    if (BossMovement* movement = bossMovement.Get()) movement->SetEnabled(false);
    if (BossAnimationControl* anim = bossAnimControl.Get()) anim->PlayEndgame();
    co_await Engine::NextFrame{};
}

// The flag is already up when this starts, set by HandleBossStunEffect, and the wait follows the
// boss's timeline.
Engine::Routine BossAI::Stun(float timeStun) {
    if (bossHasBeenStunned) beginStun();
    co_await Engine::WaitForSeconds{timeStun, timeline.Get()};
    // Tested again because PhaseThree may have ended the stun during the wait.
    if (bossHasBeenStunned) endStun();
    co_await Engine::NextFrame{};
}

}  // namespace Thalvor::Boss
