/*
 * Runs a level from countdown to final score. BeginGame starts the heat vision, the flight and a
 * play clock with emptied lists, and reported kills and escapes then fill those lists. GameQuit,
 * which the escape that exceeds the limit also calls, decides the win and then stops the clock,
 * and that triggers the scoring. Scoring reads the lists, the clock and the win flag, so they must
 * be settled by then. The streak routine runs beside this and sets the multiplier that kills are
 * recorded with.
 */
#include "episodes/kestamir/KestamirGameManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>

#include "common/game/HeroTable.h"
#include "common/game/LevelEnd.h"
#include "common/game/VelmoraScore.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/kestamir/HeatVision.h"
#include "episodes/kestamir/KT_SpawnManager.h"
#include "episodes/kestamir/KestamirAudioController.h"
#include "episodes/kestamir/KestamirController.h"
#include "framework/app/ApplicationManager.h"
#include "framework/save/ScoringManager.h"

namespace Kestamir {

namespace {

// Sums of scores kept in 64 bits and handed on saturated: a long run must not wrap to a loss.
int Saturate(std::int64_t value) {
    // A sum of 3,000,000,000 comes out as 2,147,483,647 instead of wrapping to a negative number.
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void KestamirGameManager::OnCreate() {
    GameManager::OnCreate();
    const Engine::Layers& layers = GetWorld().GetLayers();
    PlayerLayerIndex.In(GetWorld()) = layers.NameToLayer(PlayerLayerName);
    HandsLayerIndex.In(GetWorld()) = layers.NameToLayer(HandsLayerName);
    // Without a start object the identity rotation from the declaration stays in force.
    if (Engine::GameObject* start = startingForwardDirection.Get()) currentForwardLevelRotation = start->GetTransform().Rotation();
    // The level's end mutes these buses; a retry or the next flight must be heard again.
    auto& audio = GetWorld().GetSubsystem<Engine::AudioMiddleware>();
    audio.SetBusMute(SfxBus, false);
    audio.SetBusMute(VoiceBus, false);
}

void KestamirGameManager::CountDownStarted() {
    CountdownStart.Invoke();
    if (HeatVision* heat = heatVisionComponent.Get()) heat->Init(this);
    GameManager::CountDownStarted();
}

void KestamirGameManager::BeginGame() {
    if (HeatVision* heat = heatVisionComponent.Get()) heat->EnableHeatVision();
    if (KestamirController* flight = kestamir.Get()) flight->StartMovement();
    StartScoreTracking();
    beginGameEvent.Invoke();
    GameManager::BeginGame();
}

void KestamirGameManager::GameQuit() {
    auto& audio = GetWorld().GetSubsystem<Engine::AudioMiddleware>();
    audio.SetBusMute(SfxBus, true);
    audio.SetBusMute(VoiceBus, true);
    // Has to be settled before StopScoreTracking, whose scoring reads it for the loss penalty and
    // the time bonus.
    PlayerWins = static_cast<int>(survivorList.size()) <= scoreSettings.MaximumEscapes;
    if (HeatVision* heat = heatVisionComponent.Get()) heat->DisableHeatVision();
    StopScoreTracking();
    if (KestamirController* flight = kestamir.Get()) flight->StopMovement();
    GameManager::GameQuit();
}

void KestamirGameManager::SkarnidKilled(DamageType damageType) {
    int points = 0;
    switch (damageType) {
        case DamageType::Punching: points = scoreSettings.PunchingKill; break;
        case DamageType::HeatVision: points = scoreSettings.HeatVisionKill; break;
        case DamageType::Environment: points = scoreSettings.EnvironmentalKill; break;
        case DamageType::SpeedBoost: points = scoreSettings.SpeedBoostKill; break;
        // Leaves before anything is recorded, so neither the list nor the streak counter changes.
        default: throw std::out_of_range("damageType");
    }
    // The multiplier is fixed at the moment of the kill; later steps of the streak do not change
    // the score stored here.
    killList.push_back({damageType, static_cast<float>(points) * GetScoreMultiplier()});
    ++multiplierKillCounter;
    if (!killStreakProcessing.IsRunning()) {
        // Set before the routine starts, since ProcessStreak ends itself when it finds this false.
        KillingSpreeActive = true;
        killStreakProcessing = StartRoutine(ProcessStreak());
    }
}

void KestamirGameManager::SkarnidDespawned() {
    if (KT_SpawnManager* spawns = spawnManager.Get()) spawns->decreaseNumEnemies();
}

void KestamirGameManager::EscapingSkarnid() {
    if (KestamirController* flight = kestamirController.Get())
        if (KestamirAudioController* audio = flight->audioController.Get()) audio->PlayAudioEscaping();
}

void KestamirGameManager::EscapedSkarnid(int totalHealth, int currentHealth) {
    // An enemy with no health left is not a survivor and costs nothing.
    if (currentHealth <= 0) return;
    survivorList.push_back({totalHealth, currentHealth});
    // With a maximum of 3, the fourth survivor ends the level, and GameQuit then finds 4 > 3 and
    // records a loss.
    if (static_cast<int>(survivorList.size()) > scoreSettings.MaximumEscapes) GameQuit();
}

float KestamirGameManager::GetScoreMultiplier() const {
    const auto& table = scoreSettings.Multipliers;
    // An index outside the table, such as the one left after the last step is passed, scores at
    // the plain rate.
    if (currentKillMultiplier < 0 || currentKillMultiplier >= static_cast<int>(table.size())) return 1.0f;
    return table[static_cast<std::size_t>(currentKillMultiplier)].Multiplier;
}

// Gives 0 without a timeline, so the streak timer and the play clock both stand still.
double KestamirGameManager::FrameDelta() const {
    const Engine::Timeline* timeline = timelineComponent.Get();
    return timeline ? timeline->DeltaTime() : 0.0;
}

Engine::Routine KestamirGameManager::ProcessStreak() {
    float timer = 0.0f;
    currentKillMultiplier = 0;
    timer += static_cast<float>(FrameDelta());
    co_await Engine::EndOfFrame{};
    // The table is held by reference and its size is read once, so it must not be changed while a
    // streak runs.
    const auto& table = scoreSettings.Multipliers;
    const int steps = static_cast<int>(table.size());
    for (;;) {
        // An empty table has no step to look up, so the streak ends before any indexing.
        if (steps == 0) {
            KillingSpreeActive = false;
        } else {
            const KillMultiplier& step = table[static_cast<std::size_t>(currentKillMultiplier)];
            // Surplus kills carry over: for a step of 3 kills in 5 seconds, a count of 4 at 2
            // seconds moves to the next step with 1 kill already made and the timer back at 0.
            if (timer < step.Time && multiplierKillCounter >= step.Kills) {
                timer = 0.0f;
                multiplierKillCounter -= step.Kills;
                ++currentKillMultiplier;
            }
            // The index may just have moved past the last step, so it is tested before the table
            // is read. Otherwise the streak ends when the time of the current step has run out.
            if (currentKillMultiplier >= steps || timer >= table[static_cast<std::size_t>(currentKillMultiplier)].Time)
                KillingSpreeActive = false;
        }
        if (!KillingSpreeActive) {
            // Cleared so that the next kill finds no streak running and starts a new one.
            killStreakProcessing = {};
            co_return;
        }
        timer += static_cast<float>(FrameDelta());
        co_await Engine::EndOfFrame{};
    }
}

// Has no end of its own; StopScoreTracking stops it, and gameTimer keeps the final time for the
// time bonus.
Engine::Routine KestamirGameManager::UpdateGameTime() {
    gameTimer = 0.0f;
    for (;;) {
        gameTimer += static_cast<float>(FrameDelta());
        co_await Engine::EndOfFrame{};
    }
}

void KestamirGameManager::StartScoreTracking() {
    // Kills and escapes from before play begins are dropped here and do not count.
    killList.clear();
    survivorList.clear();
    gameTimeTracking = StartRoutine(UpdateGameTime());
}

void KestamirGameManager::StopScoreTracking() {
    // Lets the scores be worked out once per run: further escapes can call GameQuit again, and the
    // result must not be saved twice. A level that never began play gets no scores either.
    if (!gameTimeTracking.IsRunning()) return;
    StopRoutine(gameTimeTracking);
    gameTimeTracking = {};
    CalculateScores();
}

int KestamirGameManager::CalculateBaseScore() const {
    std::int64_t sum = 0;
    // Environment kills are left out because CalculateBonusScore counts them; each kill belongs to
    // one of the two sums.
    for (const ConfirmedKill& kill : killList)
        if (kill.Damage != DamageType::Environment) sum += Engine::Mathf::RoundToInt(kill.Score);
    return Saturate(sum);
}

int KestamirGameManager::CalculateNegativeScore() const {
    std::int64_t sum = 0;
    for (const Survivor& survivor : survivorList) {
        // The loss shrinks with the damage done: with a loss of 100, an enemy escaping with 50 of
        // 200 health costs 25.
        const float ratio = static_cast<float>(survivor.RemainingHealth) / static_cast<float>(survivor.TotalHealth);
        sum += Engine::Mathf::RoundToInt(static_cast<float>(scoreSettings.EscapingEnemiesLoss) * ratio);
    }
    std::int64_t negatives = -sum;
    if (!PlayerWins) negatives -= scoreSettings.SimulationLoss;
    return Saturate(negatives);
}

int KestamirGameManager::CalculateBonusScore() const {
    // Widened before the multiplication, so the product cannot overflow an int.
    std::int64_t bonus = static_cast<std::int64_t>(environmentTriggersActivated) * scoreSettings.EnvironmentalTrigger;
    for (const ConfirmedKill& kill : killList)
        if (kill.Damage == DamageType::Environment) bonus += Engine::Mathf::RoundToInt(kill.Score);
    if (ReachedMonumentValley) bonus += scoreSettings.MonumentValley;
    if (ReachedAntarctic) bonus += scoreSettings.Antarctic;
    return Saturate(bonus);
}

int KestamirGameManager::CalculateTimeBonus() const {
    if (!PlayerWins) return 0;
    Engine::Log::InfoFormat("Timer {}", gameTimer);
    const float t = gameTimer;
    if (t < scoreSettings.OptimalCompletionTime) return scoreSettings.CompletionTimeBonus;
    const float span = static_cast<float>(scoreSettings.AverageCompletionTime) - scoreSettings.OptimalCompletionTime;
    // Equal times would divide by zero: past the optimum there is then no bonus to scale.
    if (!(span > 0.0f)) return 0;
    // Falls evenly from the full bonus at the optimal time to 0 at the average: with 60 and 180
    // seconds and a bonus of 1000, finishing at 90 gives 90 / 120 * 1000 = 750.
    const float bonus = (static_cast<float>(scoreSettings.AverageCompletionTime) - t) / span *
                        static_cast<float>(scoreSettings.CompletionTimeBonus);
    return Engine::Mathf::TruncateToInt(bonus);
}

int KestamirGameManager::CalculateFinalScore() {
    const auto& score = GetScore<Common::Game::VelmoraScore>();
    // The cast on the first term makes the whole addition run in 64 bits.
    return Saturate(static_cast<std::int64_t>(score.BaseScore) + score.Negatives + score.Bonus + score.TimeBonus);
}

void KestamirGameManager::CalculateScores() {
    auto& score = GetScore<Common::Game::VelmoraScore>();
    score.Win = PlayerWins;
    score.BaseScore = CalculateBaseScore();
    score.Negatives = CalculateNegativeScore();
    score.Bonus = CalculateBonusScore();
    score.TimeBonus = CalculateTimeBonus();
    // Adds up the four parts from the record, so it must come after they are written.
    score.FinalScore = CalculateFinalScore();
    auto* application = ApplicationManager();
    auto* scoring = application ? application->ScoringManager() : nullptr;
    // Without a scoring manager the record is still filled, but the score is neither saved nor
    // announced.
    if (!scoring) return;
    const Common::Game::HeroRecord& hero = Common::Game::HeroTable::Get(Common::Game::VelmoraGame::Kestamir);
    const std::optional<int> place = scoring->GameSaveDataTracker.CheckToSaveScore(hero.saveLocation, score.FinalScore);
    Common::Game::LevelEnd::TellFinalScore(hero, score.FinalScore, place);
}

}  // namespace Kestamir
