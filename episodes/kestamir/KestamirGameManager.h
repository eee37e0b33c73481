#pragma once
// The flying level's game manager. It starts and stops the flight and the heat vision, owns the
// level's forward direction (steering and the wrong-way feedback measure against it), records every
// kill with the streak multiplier of its moment and every enemy that escapes, ends the level when too
// many have escaped, and at the end fills the level's score record and the hero's table.
//
// The kill and survivor lists are made with the manager, not when play begins: an enemy that dies or
// leaves before the briefing has closed must find a list to be recorded in (or ignored by).
#include <cstdint>
#include <vector>

#include "engine/core/BindableEvent.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/WorldLocal.h"
#include "engine/math/Math.h"
#include "episodes/kestamir/DamageType.h"
#include "framework/game/GameManager.h"

namespace Engine {
class Timeline;
}

namespace Kestamir {

class HeatVision;
class KestamirController;
class KestamirHand;
class KT_SpawnManager;

class KestamirGameManager : public QuorvexVR::Application::Game::GameManager {
public:
    static constexpr const char* PlayerLayerName = "Player";
    static constexpr const char* HandsLayerName = "Hands";
    // The sound buses the level's end silences.
    static constexpr const char* SfxBus = "KT_SFX";
    static constexpr const char* VoiceBus = "KT_VO";

    struct KillMultiplier {
        float Time = 0.0f;  // seconds the player has at this step to make its kills
        int Kills = 0;      // kills that move the streak to the next step
        float Multiplier = 1.0f;
    };
    struct ScoreSettings {
        int HeatVisionKill = 0;
        int PunchingKill = 0;
        int EnvironmentalKill = 0;
        int SpeedBoostKill = 0;
        std::vector<KillMultiplier> Multipliers;
        float OptimalCompletionTime = 0.0f;
        int AverageCompletionTime = 0;
        int CompletionTimeBonus = 0;
        int EscapingEnemiesLoss = 0;
        int SimulationLoss = 0;
        int EnvironmentalTrigger = 0;
        int MonumentValley = 0;
        int Antarctic = 0;
        int MaximumEscapes = 0;
    };
    struct ConfirmedKill {
        DamageType Damage = DamageType::Punching;
        float Score = 0.0f;
    };
    struct Survivor {
        int TotalHealth = 0;
        int RemainingHealth = 0;
    };

    // Scene settings.
    Engine::BindableEvent<> CountdownStart;
    Engine::Ref<HeatVision> heatVisionComponent;
    Engine::Ref<KestamirController> kestamir;
    Engine::Ref<KestamirHand> rightHand, leftHand;
    ScoreSettings scoreSettings;
    Engine::Ref<Engine::Timeline> timelineComponent;
    Engine::Ref<KT_SpawnManager> spawnManager;
    Engine::Ref<Engine::GameObject> startingForwardDirection;
    Engine::Ref<KestamirController> kestamirController;
    Engine::BindableEvent<> beginGameEvent;

    static inline const Engine::WorldLocal<int> PlayerLayerIndex{-1};
    static inline const Engine::WorldLocal<int> HandsLayerIndex{-1};

    void GameQuit() override;
    void CountDownStarted() override;
    void BeginGame() override;
    void OnCreate() override;

    KestamirController* Kestamir() const { return kestamir.Get(); }
    HeatVision* HeatVisionComponent() const { return heatVisionComponent.Get(); }
    ScoreSettings ActiveScoreSettings() const { return scoreSettings; }

    // Throws std::out_of_range naming "damageType" for a value outside the enumeration; nothing is
    // recorded then.
    void SkarnidKilled(DamageType damageType);
    void SkarnidDespawned();
    void EnvironmentTriggerActivated() { ++environmentTriggersActivated; }
    void EscapingSkarnid();
    void EscapedSkarnid(int totalHealth, int currentHealth);
    float GetScoreMultiplier() const;
    void StartScoreTracking();
    void StopScoreTracking();

    void CalculateScores();
    int CalculateBaseScore() const;
    int CalculateNegativeScore() const;
    int CalculateBonusScore() const;
    int CalculateTimeBonus() const;
    int CalculateFinalScore();

    const Engine::Quaternion& CurrentForwardLevelRotation() const { return currentForwardLevelRotation; }
    void SetCurrentForwardLevelRotation(const Engine::Quaternion& value) { currentForwardLevelRotation = value; }
    bool KillingSpreeActive = false;
    bool PlayerWins = false;
    bool ReachedMonumentValley = false;
    bool ReachedAntarctic = false;
    // Play time on the timeline, kept by the game-timer routine.
    float gameTimer = 0.0f;

    // Run state, read by tests and the transcript.
    const std::vector<ConfirmedKill>& KillList() const { return killList; }
    const std::vector<Survivor>& SurvivorList() const { return survivorList; }
    int CurrentKillMultiplier() const { return currentKillMultiplier; }
    int MultiplierKillCounter() const { return multiplierKillCounter; }
    int EnvironmentTriggersActivated() const { return environmentTriggersActivated; }
    bool GameTimeTracking() const { return gameTimeTracking.IsRunning(); }
    bool KillStreakProcessing() const { return killStreakProcessing.IsRunning(); }

    // Extension points nothing depends on.
    void HooksEnvironmentCollisions() {}
    void HooksSpeedBoost() {}
    void HooksShotBySkarnids() {}
    void HooksHeatVision() {}
    void HooksStopHeatVision() {}
    void HooksSetPlayerRotation(const Engine::Vector3&) {}

private:
    Engine::Routine ProcessStreak();
    Engine::Routine UpdateGameTime();
    double FrameDelta() const;

    std::vector<ConfirmedKill> killList;
    std::vector<Survivor> survivorList;
    int currentKillMultiplier = 0;
    int environmentTriggersActivated = 0;
    int multiplierKillCounter = 0;
    Engine::RoutineHandle gameTimeTracking;
    Engine::RoutineHandle killStreakProcessing;
    Engine::Quaternion currentForwardLevelRotation{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Kestamir
