#pragma once
// The arena's running score, the player's kill and block statistics and the untouched-streak
// multiplier; keeps the best score in the preference "HighScore" and, when the match ends, turns it
// all into the level's score record and the hero's score table.
#include "common/Singleton.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/Subscription.h"
#include "engine/core/WorldLocal.h"
#include "episodes/orthelle/ScoreTypes.h"

namespace Orthelle {
class OrthelleManager;
}

namespace Orthelle::QX {

class PlayerHealth;
class TowerHealth;
class QXManager;
class SpawnManager;

class ScoreManager : public Common::Singleton<ScoreManager> {
public:
    using ScoreEvent = Engine::Event<int, int>;
    // Class-level: (score, highScore) after every award.
    static inline const Engine::WorldLocal<ScoreEvent> ScoreUpdated;

    static constexpr const char* HighScoreKey = "HighScore";

    Engine::Handle<OrthelleManager> GameManagerRef;

    bool PrintScoreLog = false;
    int hitScore = 10;
    int swordDashScore = 50;
    int shieldDashScore = 50;
    int punchScore = 75;
    int booshScore = 100;
    int killScore = 500;
    int DemiGoddessMultiplier = 5;
    int UntouchedMultiplier = 2;
    int UntouchedInterval = 5;
    int TimeBonusMultiplier = 10;
    int BonusMultiplier = 5;
    int NegativeMultiplier = -10;

    int NegativeScore = 0;
    int BonusScore = 0;
    int TimeBonusScore = 0;
    int FinalScore = 0;

    // Statistics.
    int EnemiesKilled = 0;
    int AttacksBlockedWithShield = 0;
    int AttacksBlockedWithBracers = 0;
    int NumDemiGoddessTransformations = 0;
    int NumBooshPerformed = 0;
    int MaxEnemiesKilledWithBooshAtOnce = 0;
    int SkarnidsKilledWithoutTakingDamage = 0;
    int EnemiesKilledBySword = 0;
    int EnemiesKilledByShield = 0;
    int EnemiesKilledBySwordDash = 0;
    int EnemiesKilledByShieldDash = 0;

    int Score() const { return score; }
    int HighScore() const { return highScore; }
    // The spawn manager's current wave; 1 without one.
    int WaveNumber() const;
    // Seconds since the application started.
    float GameTime() const;
    int TempMult() const { return tempMult; }
    int WaveScore() const { return waveScore; }
    int CurrUntouchedMult() const { return currUntouchedMult; }
    bool FirstUntouchedIntervalComplete() const { return firstUntouchedIntervalComplete; }
    int TrackKillCountResets() const { return trackKillCountResets; }

    void updateScore(ScoreTypes scoreType);

    void UpdateEnemiesKilled() { ++EnemiesKilled; }
    void UpdateAttacksBlockedWithShield() { ++AttacksBlockedWithShield; }
    void UpdateAttacksBlockedWithBracers() { ++AttacksBlockedWithBracers; }
    void UpdateNumBooshPerformed() { ++NumBooshPerformed; }
    void UpdateNumDemiGoddessTransformations() { ++NumDemiGoddessTransformations; }
    void UpdateEnemiesKilledBySword() { ++EnemiesKilledBySword; }
    void UpdateEnemiesKilledByShield() { ++EnemiesKilledByShield; }
    void UpdateEnemiesKilledBySwordDash() { ++EnemiesKilledBySwordDash; }
    void UpdateEnemiesKilledByShieldDash() { ++EnemiesKilledByShieldDash; }
    void UpdateMaxEnemiesKilledWithBooshAtOnce(int justKilledWithBoosh);
    void UpdateSkarnidsKilledWithoutTakingDamage();

    void ResetKillCount(int health);

    void SaveScores();
    int CalculateNegatives();
    int CalculateBonus();
    int CalculateTimeBonus();
    int CalculateFinalScore();

    void OnActivate() override;
    void OnDeactivate() override;
    void OnBegin() override;

private:
    // Writes the best score through to the preference store under its bare key.
    void StoreHighScore();

    int score = 0;
    int highScore = 0;
    bool firstUntouchedIntervalComplete = false;
    int currUntouchedMult = 2;
    int tempMult = 1;
    int waveScore = 1000;
    int trackKillCountResets = 0;

    Engine::Handle<PlayerHealth> playerHealth;
    Engine::Handle<TowerHealth> towerHealth;
    Engine::Handle<SpawnManager> spawnManagerRef;
    Engine::Handle<QXManager> qxManagerRef;
    Engine::Subscription healthUpdated;
    Engine::Subscription transformCompleted;
};

}  // namespace Orthelle::QX
