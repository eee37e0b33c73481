/*
 * Keeps the running score and turns it into a final one when the match's result is saved. Awards
 * enter through updateScore, which picks a multiplier from the player's form or the untouched
 * streak, adds the points and raises ScoreUpdated. The streak grows with kills and ends when the
 * player's health event is raised. SaveScores runs the penalty, bonus and time calculations before
 * CalculateFinalScore, because that sum reads the fields the other three leave behind.
 */
#include "episodes/orthelle/qx/ScoreManager.h"

#include <algorithm>
#include <optional>

#include "common/game/HeroTable.h"
#include "common/game/LevelEnd.h"
#include "common/game/VelmoraScore.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "episodes/orthelle/OrthelleManager.h"
#include "episodes/orthelle/qx/ArenaRules.h"
#include "episodes/orthelle/qx/DemiGoddess.h"
#include "episodes/orthelle/qx/PlayerHealth.h"
#include "episodes/orthelle/qx/QXManager.h"
#include "episodes/orthelle/qx/SpawnManager.h"
#include "episodes/orthelle/qx/TowerHealth.h"
#include "framework/app/ApplicationManager.h"
#include "framework/save/ScoringManager.h"

namespace Orthelle::QX {

namespace {

void LogLine(bool print, std::string_view text) {
    if (print) Engine::Log::Info(text);
}

// The text is formatted only when `print` is set, but the arguments are evaluated either way.
template <class... A>
void LogLineFormat(bool print, fmt::format_string<A...> format, A&&... args) {
    if (print) Engine::Log::Info(fmt::format(format, std::forward<A>(args)...));
}

}  // namespace

void ScoreManager::OnActivate() {
    score = 0;
    healthUpdated = PlayerHealth::QXHealthUpdated.In(GetWorld()).Subscribe(
        Engine::Delegate<int>::Bind<&ScoreManager::ResetKillCount>(this));
    transformCompleted = DemiGoddess::TransformComplete.In(GetWorld()).Subscribe(
        Engine::Delegate<>::Bind<&ScoreManager::UpdateNumDemiGoddessTransformations>(this));
}

// The subscriptions last only while this is active, so a health event raised in between neither
// ends the streak nor counts as a reset.
void ScoreManager::OnDeactivate() {
    healthUpdated.Reset();
    transformCompleted.Reset();
}

void ScoreManager::OnBegin() {
    // The streak multiplier starts from the scene's tuned value, which may differ from the
    // member's initial 2.
    currUntouchedMult = UntouchedMultiplier;
    MaxEnemiesKilledWithBooshAtOnce = 0;
    spawnManagerRef.Reset(SpawnManager::Instance());
    qxManagerRef.Reset(QXManager::Instance());
    playerHealth.Reset(PlayerHealth::Instance());
    towerHealth.Reset(TowerHealth::Instance());
    // Must be read before the first award: updateScore stores any score that reaches `highScore`,
    // and against the initial 0 that would overwrite a better saved one.
    highScore = GetWorld().GetPreferences().GetInt(HighScoreKey, 0);
}

int ScoreManager::WaveNumber() const {
    const SpawnManager* spawns = spawnManagerRef.Get();
    return spawns ? spawns->WaveNumber() : 1;
}

float ScoreManager::GameTime() const { return Engine::Time::RealtimeSinceStartup(); }

void ScoreManager::StoreHighScore() { GetWorld().GetPreferences().SetInt(HighScoreKey, highScore); }

// The goddess form takes precedence over the streak and the two never combine. With the defaults a
// punch of 75 gives 375 in goddess form, 150 after the first full streak interval and 75
// otherwise.
void ScoreManager::updateScore(ScoreTypes scoreType) {
    int m = 1;
    if (const QXManager* qx = qxManagerRef.Get(); qx && qx->CurrentForm() == PlayerForm::goddess)
        m = DemiGoddessMultiplier;
    else if (firstUntouchedIntervalComplete)
        m = currUntouchedMult;
    tempMult = m;

    switch (scoreType) {
        case ScoreTypes::hit: score += m * hitScore; break;
        case ScoreTypes::shieldDash: score += m * shieldDashScore; break;
        case ScoreTypes::swordDash: score += m * swordDashScore; break;
        case ScoreTypes::boosh: score += m * booshScore; break;
        case ScoreTypes::punch: score += m * punchScore; break;
        case ScoreTypes::kill: score += m * killScore; break;
        // Clearing a wave ignores the multiplier: wave 3 adds 3000 in either form.
        case ScoreTypes::waveClear:
            waveScore = WaveNumber() * 1000;
            score += waveScore;
            break;
    }
    if (score >= highScore) {
        highScore = score;
        StoreHighScore();
    }
    ScoreUpdated.In(GetWorld()).Raise(score, highScore);
}

void ScoreManager::UpdateMaxEnemiesKilledWithBooshAtOnce(int justKilledWithBoosh) {
    MaxEnemiesKilledWithBooshAtOnce = std::max(MaxEnemiesKilledWithBooshAtOnce, justKilledWithBoosh);
}

// Each full interval raises the multiplier by a fixed step, not by doubling. With the defaults the
// 5th kill in a row switches on x2, the 10th makes it x4 and the 15th x6.
void ScoreManager::UpdateSkarnidsKilledWithoutTakingDamage() {
    ++SkarnidsKilledWithoutTakingDamage;
    // The zero test comes first because the remainder by 0 is undefined; an interval of 0 thus
    // turns the streak multiplier off while kills are still counted.
    if (UntouchedInterval == 0 || SkarnidsKilledWithoutTakingDamage % UntouchedInterval != 0) return;
    if (!firstUntouchedIntervalComplete) firstUntouchedIntervalComplete = true;
    else currUntouchedMult += UntouchedMultiplier;
}

// The health value is ignored, so every raise of the event ends the streak. Each reset is also
// counted for CalculateNegatives, even if no streak was running.
void ScoreManager::ResetKillCount(int) {
    firstUntouchedIntervalComplete = false;
    SkarnidsKilledWithoutTakingDamage = 0;
    currUntouchedMult = UntouchedMultiplier;
    ++trackKillCountResets;
}

void ScoreManager::SaveScores() {
    if (PrintScoreLog) {
        Engine::Log::Info("***** BEGINNING SCORE LOG *****");
        Engine::Log::Info("");
    }
    // Without a manager nothing is calculated, so the final score cannot become the high score
    // either.
    OrthelleManager* manager = ArenaRules::Manager(GameManagerRef);
    if (!manager) {
        Engine::Log::ErrorFormat("{0} on {1} has no game manager to save the scores to.", TypeName(), Name());
        return;
    }
    auto& record = manager->GetScore<Common::Game::VelmoraScore>();
    record.BaseScore = score;
    record.Negatives = CalculateNegatives();
    record.Bonus = CalculateBonus();
    record.TimeBonus = CalculateTimeBonus();
    record.FinalScore = CalculateFinalScore();
    auto* application = QuorvexVR::Application::Game::GameManager::ApplicationManager();
    auto* scoring = application ? application->ScoringManager() : nullptr;
    // The level's record is already filled by now; only the hero's score table and the level end
    // go without the result.
    if (!scoring) return;
    const Common::Game::HeroRecord& hero = Common::Game::HeroTable::Get(Common::Game::VelmoraGame::Orthelle);
    const std::optional<int> place = scoring->GameSaveDataTracker.CheckToSaveScore(hero.saveLocation, record.FinalScore);
    Common::Game::LevelEnd::TellFinalScore(hero, record.FinalScore, place);
}

// Health lost by player and tower and the streak resets weigh the same. With 30 and 50 lost and 2
// resets, 82 times the default -10 gives -820. A missing player or tower counts as no health lost,
// though the log shows 0 remaining.
int ScoreManager::CalculateNegatives() {
    const PlayerHealth* player = playerHealth.Get();
    const TowerHealth* tower = towerHealth.Get();
    const int playerHealthNow = player ? player->CurrentHealth : 0;
    const int towerHealthNow = tower ? tower->CurrentHealth() : 0;
    const int lost = (player ? player->StartingHealth - playerHealthNow : 0) + (tower ? tower->MaxHealth - towerHealthNow : 0);
    NegativeScore = NegativeMultiplier * (lost + trackKillCountResets);
    LogLine(PrintScoreLog, "***** NEGATIVES *****");
    LogLineFormat(PrintScoreLog, "Remaining Tower Health: {0}", towerHealthNow);
    LogLineFormat(PrintScoreLog, "Remaining Player Health: {0}", playerHealthNow);
    LogLineFormat(PrintScoreLog, "# of Killstreak Resets: {0}", trackKillCountResets);
    LogLineFormat(PrintScoreLog, "Health Score before Mult: {0}, with mult: {1}", lost + trackKillCountResets, NegativeScore);
    LogLine(PrintScoreLog, "");
    return NegativeScore;
}

// Sums count times weight and then applies BonusMultiplier. For example 20 kills, 3 shield kills
// and a best boosh of 4 make 40 + 12 + 40 = 92, or 460 with the default 5.
int ScoreManager::CalculateBonus() {
    struct Term {
        const char* label;
        int count;
        int weight;
    };
    const Term terms[] = {
        {"Enemies Killed: ", EnemiesKilled, 2},
        {"Enemies Killed by Shield: ", EnemiesKilledByShield, 4},
        {"Enemies Killed by Sword Dash: ", EnemiesKilledBySwordDash, 6},
        {"Enemies Killed by Shield Dash: ", EnemiesKilledByShieldDash, 6},
        {"Max Enemies Killed with Boosh at Once: ", MaxEnemiesKilledWithBooshAtOnce, 10},
        {"Attacks Blocked with Shield: ", AttacksBlockedWithShield, 1},
        {"Attacks Blocked with Bracers: ", AttacksBlockedWithBracers, 2},
    };
    int sum = 0;
    for (const Term& term : terms) sum += term.count * term.weight;
    BonusScore = BonusMultiplier * sum;
    LogLine(PrintScoreLog, "***** PERFORMANCE BONUSES *****");
    for (const Term& term : terms)
        LogLineFormat(PrintScoreLog, "{0}{1}, with mult: {2}", term.label, term.count, term.count * term.weight);
    // The sum before the multiplier is printed as it was summed: dividing back by a zero multiplier
    // would stop the match's end.
    // The sum itself, not the bonus divided back by its multiplier, which may be 0.
    LogLineFormat(PrintScoreLog, "Total Before Multiplier: {0}, with mult: {1}", sum, BonusScore);
    LogLine(PrintScoreLog, "");
    return BonusScore;
}

int ScoreManager::CalculateTimeBonus() {
    const float timer = qxManagerRef ? qxManagerRef->GameTimer() : 0.0f;
    LogLine(PrintScoreLog, "***** TIME BONUS *****");
    LogLineFormat(PrintScoreLog, "Time Elapsed: {0}", timer);
    LogLine(PrintScoreLog, "");
    // The cast drops the fraction, so 187.9 seconds count as 187 and give 1870 with the default
    // 10.
    TimeBonusScore = TimeBonusMultiplier * static_cast<int>(timer);
    return TimeBonusScore;
}

// The penalty is added, not subtracted, as its multiplier already makes it negative: 12000 - 820 +
// 460 + 1870 = 13510. Nothing stops the sum from falling below zero.
int ScoreManager::CalculateFinalScore() {
    FinalScore = score + NegativeScore + BonusScore + TimeBonusScore;
    // The high score thus covers final totals as well as running scores, and a tie is written
    // again.
    if (FinalScore >= highScore) {
        highScore = FinalScore;
        StoreHighScore();
    }
    return FinalScore;
}

}  // namespace Orthelle::QX
