#pragma once
// The underwater level's game manager. It starts the boss at the countdown, announces the start of
// play on the episode bus, shifts the whole world back towards the origin each time the player has
// swum another MaxZForShift along the track, and at the end turns the running point counters into
// the level's score record and the hero's table. The counters are raised by the parts that see the
// scoring moments; they start at 0 with the freshly loaded level and are never reset within it.
//
// It also names the episode's layers and triggers, and holds the end-of-play flag, which outlives the
// scene (BeginGame clears it for the next run).
#include "engine/core/BindableEvent.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/core/WorldLocal.h"
#include "engine/math/Math.h"
#include "framework/game/GameManager.h"

namespace Engine {
class GlobalClock;
}

namespace Thalvor::Boss {
class BossMovement;
}

namespace Thalvor::EventsSystem {
class BossTargetHitEvent;
}

namespace Thalvor {

class ThalvorGameManager : public QuorvexVR::Application::Game::GameManager {
public:
    // Set once play has ended: the outro has started, the boss escaped or the loss sequence ran.
    static inline const Engine::WorldLocal<bool> isDemoComplete{false};
    static constexpr float worstCompletionTime = 90.0f;

    bool bGameHasBegun = false;

    // Point values of the scoring moments.
    int pointsAddedPerWeakpoint = 5;
    int PointsAddedPerWeakpointDash = 5;
    int PointsAddedPerRocketFishHit = 5;
    int PointsDeductedPerDestructible = 5;
    int PointsDeductedPerCollidingWithTail = 5;
    int PointsDeductedForCreatureEscaping = 5;
    int PointsDeductedPerCollidingWithRocketFish = 5;
    int PointsPerSeconds = 5;
    int PointsForShockwave = 5;

    // The running counters.
    int CurrentPointsAddedPerWeakpoint = 0;
    int CurrentPointsAddedPerWeakpointDash = 0;
    // Zero or negative: minus the points lost for broken rocks.
    int CurrentPointsAddedPerDestructible = 0;
    int CurrentPointsAddedPerRocketFishHit = 0;
    int CurrentPointsDeductedPerCollidingWithTail = 0;
    int CurrentPointsPerSeconds = 0;
    int CurrentPointsCreatureEscapes = 0;
    int CurrentPointsDeductedPerCollidingWithRocketFish = 0;
    int CurrentPointsForShockwave = 0;

    // Invoked when the countdown starts.
    Engine::BindableEvent<> CountDownStart;
    // World units: the camera depth at which the world shifts back, and by how much.
    float MaxZForShift = 15000.0f;
    Engine::Ref<Boss::BossMovement> bossMovement;

    static constexpr const char* TargetLayerName = "Gaze";
    static constexpr const char* ObstacleLayerName = "Obstacle";
    static constexpr const char* WallLayerName = "Environment";
    static constexpr const char* PlayerLayerName = "Player";
    static constexpr const char* BossLayerName = "Boss";
    static constexpr const char* DamageLayerName = "Damage";
    static constexpr const char* EventTriggerName = "EventTrigger";
    static constexpr const char* HandTriggerName = "Hands";

    // The score record is filled and saved at the first call only: a second quit would put the same
    // final score into the hero's table twice.
    void GameQuit() override;
    void InitializeLevelElements() override;
    void CountDownStarted() override;
    void BeginGame() override;
    void OnCreate() override;
    void Tick() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnTeardown() override;

    // The game's "Level" clock; none without an application object.
    static Engine::GlobalClock* LevelClock();

    void StartGame();
    void ProcessScores();
    void AddPointsForWeakpoints(const EventsSystem::BossTargetHitEvent& hit);
    void RocketFishDeath(bool hitPlayer);

    int CalculateBaseScore() const;
    int CalculateNegatives() const;
    int CalculateOtherBonus() const;
    int CalculateTimeBonus() const;
    // From the values already written into the level's score record.
    int CalculateFinalScore();

    // Moments the other parts report; the manager does not react to them.
    void HooksDash() {}
    void HooksHitByRocketFish() {}
    void HooksHittingTheCreature() {}
    void HooksHitByTheCreature() {}
    void HooksSetPlayerRotation(const Engine::Quaternion&) {}
    void HooksBossHittingObstacles(float) {}
    void HooksHittingObstacles() {}
    void HooksBossFishMissles() {}
    void HooksTridentGroundSmash() {}

private:
    // The engine's time scale (the slow-down) and the level clock (the lost outro) are the level's
    // to set and put back: a later scene must not inherit a slowed world.
    void RestoreTimeScales();

    Engine::Subscription bossTargetHit;
};

}  // namespace Thalvor
