#pragma once
// The running level's game manager. While the race runs it adds passive points every passiveTimer
// seconds of its timeline, multiplied by the current step of multiplierWaitTimes (reached by
// running without a hit); it counts the runner's hits, trains passed and obstacle entries, holds the
// race result the finish sets, and at the end fills the level's score record and the hero's table.
//
// The score routine's countdown, track time and multiplier survive a pause: pausing stops the
// routine but keeps its state, resuming carries on with it; only stopping for good drops it.
#include <vector>

#include "engine/core/BindableEvent.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "framework/game/GameManager.h"

namespace Engine {
class Timeline;
}

namespace Zephran {

class ZephranController;
class SurgeController;

struct TimedMultipliers {
    // Seconds of hit-free running after which the next entry becomes current.
    float Time = 0.0f;
    float Multiplier = 1.0f;
};

class ZephranManager : public QuorvexVR::Application::Game::GameManager {
public:
    Engine::BindableEvent<> initializeLevel;
    Engine::BindableEvent<> countdownStart;
    Engine::BindableEvent<> startGame;
    Engine::BindableEvent<> gameQuit;
    Engine::Ref<ZephranController> zephranController;
    Engine::Ref<SurgeController> surgeController;
    Engine::Ref<Engine::Timeline> timelineComponent;
    bool zephranWins = true;
    float baseCompletionTime = 90.0f;
    float perSecondBonus = 500.0f;
    float collisionPenaltyMultiplier = 1.5f;
    float passiveTimer = 1.0f;
    float passiveIncrement = 10000.0f;
    float perTrainBonus = 1000.0f;
    float lossPenalty = 15000.0f;
    std::vector<TimedMultipliers> multiplierWaitTimes;
    float currentScore = 0.0f;
    float timeSinceHit = 0.0f;
    float totalTrackTime = 0.0f;
    int collisionMultiplierIndex = 0;
    int collisionOccurrences = 0;
    bool scoreProcessingLock = false;

    int TotalPossibleCollisions = 0;
    int CollisionOccurrences = 0;
    int TrainBonusCounter = 0;

    ZephranController* GetZephranController() const { return zephranController.Get(); }
    SurgeController* GetSurgeController() const { return surgeController.Get(); }
    Engine::BindableEvent<>& InitializeLevel() { return initializeLevel; }
    Engine::BindableEvent<>& OnCountDownStart() { return countdownStart; }
    Engine::BindableEvent<>& OnStartGame() { return startGame; }
    Engine::BindableEvent<>& OnGameQuit() { return gameQuit; }
    bool InvertYaw() const;
    void SetInvertYaw(bool value);
    bool InvertRoll() const;
    void SetInvertRoll(bool value);
    bool ZephranWins() const { return zephranWins; }
    void SetZephranWins(bool value) { zephranWins = value; }
    // The first result the finish reports; later crossings do not change it.
    bool ResultDecided() const { return resultDecided; }
    void DecideResult(bool runnerWon);

    void OnCreate() override;
    void InitializeLevelElements() override;
    void CountDownStarted() override;
    void BeginGame() override;
    void GameQuit() override;
    void OnTeardown() override;

    void OnGamePaused(bool paused);
    void StartScoreChecking();
    void StopScoreChecking(bool pause);
    void OnZephranHit();
    bool ScoreRoutineHeld() const { return routineHeld; }
    bool ScoreRoutineRunning() const { return scoreProcess.IsRunning(); }
    // The multiplier of the current entry; 1 without entries.
    float CurrentMultiplier() const;

    void ProcessScores();
    int CalculateBaseScore() const;
    int CalculateNegatives() const;
    int CalculateOtherBonus() const;
    int CalculateTimeBonus() const;
    int CalculateFinalScore();

    void HooksTimeSlow() {}
    void HooksSpeedBoost() {}
    void HooksOnCollision() {}
    void HooksSparkCausesExplosions() {}

private:
    Engine::Routine ScoreProcessing();
    void ScorePass(float dt);
    // Slow motion eases the level clock; it must not outlive the level.
    void RestoreLevelClock();

    Engine::RoutineHandle scoreProcess;
    // The held routine's own state: its countdown, kept across a pause.
    bool routineHeld = false;
    float timer = 0.0f;
    bool resultDecided = false;
    Engine::Subscription pauseSubscription;
    Engine::Subscription hitSubscription;
};

}  // namespace Zephran
