#pragma once
// The turret episode's score keeper: kill points with a multiplier that rises every few kills and
// falls back on every hit the player takes, shield blocks and dodged shots, a play-time clock on the
// game manager's timeline, and the final calculation that fills the level's score record and saves
// the final score in the hero's table.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class Timeline;
}

namespace Halvek {

class HalvekGameManager;

class HalvekScoreManager : public Engine::Component {
public:
    // Scene settings, with the game's defaults.
    // Its object carries the timeline the play-time clock reads.
    Engine::Ref<HalvekGameManager> gameManager;
    int bestCompletionTime = 40;
    int worstCompletionTime = 90;
    int timeScoreReductionValue = -200;
    int maxTimeScoreBonus = 10000;
    int blockedScoreValue = 500;
    int dodgedScoreValue = 1000;
    int killsForMultiplier = 5;
    int pointMultiplier = 1;
    int negativeMultiplier = -25;
    int currentBaseScore = 0;
    // The run's counters.
    int enemyKills = 0;
    int currentTimeInSeconds = 0;
    int currentShieldBlocks = 0;
    int currentProjecticleDodges = 0;

    void OnBegin() override;

    // A kill: scored at the multiplier in force, then counted.
    void AddPointsToScore(int points);
    void CheckForMultiplierIncrease();
    void SetPointMultiplierToDefault() { pointMultiplier = 1; }
    void IncreaseNumberOfShieldBlocks() { ++currentShieldBlocks; }
    void IncreaseNumberOfProjecticleDodges() { ++currentProjecticleDodges; }
    void SetCurrentTimeInSeconds(int seconds) { currentTimeInSeconds = seconds; }
    void StartTimeKeeper();
    void StopTimeKeeper();
    bool TimeKeeperRunning() const { return timeKeeperProcess.IsRunning(); }

    // Fills the level's score record and hands its final score to the hero's table.
    void SaveScores(bool isDead);
    // The penalty for the hit points the player has lost: never positive.
    int CalculateNegatives() const;
    int CalculateOtherBonus() const;
    int CalculateTimeBonus(bool isDead) const;
    // The record's BaseScore + Bonus + Negatives + TimeBonus.
    int CalculateFinalScore() const;

private:
    Engine::Routine TimeKeeper();

    Engine::Ref<Engine::Timeline> timeline;
    Engine::RoutineHandle timeKeeperProcess;
};

}  // namespace Halvek
