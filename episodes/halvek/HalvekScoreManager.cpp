/*
 * Keeps a run's score in plain counters and turns them into the level's score record at the end.
 * Kills add to the base score as they happen, while a routine writes the play time into
 * currentTimeInSeconds each frame. SaveScores derives the penalty and bonuses from those counters,
 * stores them in the game manager's record and then sums it. The parts must be stored before the
 * sum, because CalculateFinalScore reads the record and not the counters.
 */
#include "episodes/halvek/HalvekScoreManager.h"

#include <algorithm>
#include <optional>

#include "common/game/LevelEnd.h"
#include "common/game/HeroTable.h"
#include "common/game/VelmoraScore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/halvek/HalvekGameManager.h"
#include "episodes/halvek/HalvekPlayer.h"
#include "framework/app/ApplicationManager.h"
#include "framework/save/ScoringManager.h"

namespace Halvek {

void HalvekScoreManager::OnBegin() {
    HalvekGameManager* game = gameManager.Get();
    timeline.Reset(game ? game->GetComponent<Engine::Timeline>() : nullptr);
}

// With the defaults, five kills of 100 points add 500; the fifth raises the multiplier only after
// it is scored, so the sixth adds 200.
void HalvekScoreManager::AddPointsToScore(int points) {
    currentBaseScore += points * pointMultiplier;
    CheckForMultiplierIncrease();
}

// Every call counts as a kill. SetPointMultiplierToDefault leaves enemyKills alone, so after a
// reset at kill 7 the next rise still comes at kill 10. The zero check keeps the modulo from
// dividing by zero.
void HalvekScoreManager::CheckForMultiplierIncrease() {
    ++enemyKills;
    if (killsForMultiplier > 0 && enemyKills % killsForMultiplier == 0) ++pointMultiplier;
}

void HalvekScoreManager::StartTimeKeeper() {
    StopTimeKeeper();
    timeKeeperProcess = StartRoutine(TimeKeeper());
}

// The last whole second stays in currentTimeInSeconds, where CalculateTimeBonus reads it.
void HalvekScoreManager::StopTimeKeeper() {
    timeKeeperProcess.Stop();
    timeKeeperProcess = {};
}

Engine::Routine HalvekScoreManager::TimeKeeper() {
    double t = 0.0;
    for (;;) {
        if (const Engine::Timeline* clock = timeline.Get()) t += clock->DeltaTime();
        co_await Engine::EndOfFrame{};
        currentTimeInSeconds = Engine::Mathf::TruncateToInt(static_cast<float>(t));
    }
}

// With a maximum of 100 hit points and 60 left, the defaults give -25 * 40 = -1000.
int HalvekScoreManager::CalculateNegatives() const {
    const HalvekPlayer* player = HalvekPlayer::Instance();
    if (!player) return 0;
    // Hit points above the maximum (the venue difficulty, god mode) are no loss: the penalty never
    // turns into a bonus.
    return negativeMultiplier * std::max(0, player->HitPointMax - player->CurrentHp);
}

int HalvekScoreManager::CalculateOtherBonus() const {
    return dodgedScoreValue * currentProjecticleDodges + blockedScoreValue * currentShieldBlocks;
}

int HalvekScoreManager::CalculateTimeBonus(bool isDead) const {
    const int t = currentTimeInSeconds;
    if (isDead || t >= worstCompletionTime) return 0;
    if (t < bestCompletionTime) return maxTimeScoreBonus;
    // The reduction is negative: at 50 s the defaults give 10000 + 10 * -200 = 8000, and at 89 s
    // they give 200.
    return maxTimeScoreBonus + (t - bestCompletionTime) * timeScoreReductionValue;
}

int HalvekScoreManager::CalculateFinalScore() const {
    HalvekGameManager* game = gameManager.Get();
    if (!game) return 0;
    const auto& score = game->GetScore<Common::Game::VelmoraScore>();
    return score.BaseScore + score.Bonus + score.Negatives + score.TimeBonus;
}

void HalvekScoreManager::SaveScores(bool isDead) {
    HalvekGameManager* game = gameManager.Get();
    if (!game) {
        Engine::Log::ErrorFormat("{0} on {1} has no game manager to save the scores to.", TypeName(), Name());
        return;
    }
    if (!HalvekPlayer::Instance())
        Engine::Log::ErrorFormat("{0} on {1}: the level has no player; its hit points cost nothing.", TypeName(), Name());
    auto& score = game->GetScore<Common::Game::VelmoraScore>();
    score.Win = !isDead;
    score.BaseScore = currentBaseScore;
    score.Negatives = CalculateNegatives();
    score.Bonus = blockedScoreValue * currentShieldBlocks + dodgedScoreValue * currentProjecticleDodges;
    score.TimeBonus = CalculateTimeBonus(isDead);
    score.FinalScore = CalculateFinalScore();
    const auto& hero = Common::Game::HeroTable::Get(Common::Game::VelmoraGame::Halvek);
    auto* application = game->ApplicationManager();
    // The record is already complete here; only the saved table and the LevelEnd call are skipped.
    if (!application || !application->ScoringManager()) return;
    const std::optional<int> place =
        application->ScoringManager()->GameSaveDataTracker.CheckToSaveScore(hero.saveLocation, score.FinalScore);
    Common::Game::LevelEnd::TellFinalScore(hero, score.FinalScore, place);
}

}  // namespace Halvek
