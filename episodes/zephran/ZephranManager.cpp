/*
 * Runs the level's life cycle and its score. Countdown loads the invert options, BeginGame starts
 * the scoring routine, and pausing stops that routine without losing its timer. While it runs,
 * time without a hit raises a multiplier and pays points at intervals, and the runner's hit event
 * sets the multiplier back. DecideResult fixes the winner, and GameQuit stops the scoring, turns
 * the totals into the final record and saves it. The level clock is put back to normal speed on
 * entry, quit and teardown, because slow motion may have left it changed.
 */
#include "episodes/zephran/ZephranManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

#include "common/game/HeroTable.h"
#include "common/game/LevelEnd.h"
#include "common/game/VelmoraScore.h"
#include "common/time/VelmoraClockController.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/timecontrol/GlobalClock.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/zephran/FloorAlignment.h"
#include "episodes/zephran/WallRunning.h"
#include "episodes/zephran/ZephranController.h"
#include "framework/app/ApplicationManager.h"
#include "framework/app/TimeManager.h"
#include "framework/game/AudioManager.h"
#include "framework/save/PreferencesManager.h"
#include "framework/save/ScoringManager.h"

namespace Zephran {

namespace {

constexpr const char* InvertedYawKey = "Zephran.InvertedYaw";
constexpr const char* InvertedRollKey = "Zephran.InvertedRoll";

// Score sums are made in 64 bits and pinned here, so 3,000,000,000 becomes 2,147,483,647 instead
// of wrapping round.
int Saturate(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

Engine::GlobalClock* LevelClock() {
    return Common::Time::VelmoraClockController::LevelClockOf(QuorvexVR::Application::Game::GameManager::ApplicationManager());
}

WallRunning* WallRunningOf(const Engine::Ref<ZephranController>& runner) {
    return runner ? runner->wallRunningComponent.Get() : nullptr;
}

}  // namespace

bool ZephranManager::InvertYaw() const {
    const WallRunning* wall = WallRunningOf(zephranController);
    return wall && wall->InvertYaw();
}
void ZephranManager::SetInvertYaw(bool value) {
    if (WallRunning* wall = WallRunningOf(zephranController)) wall->SetInvertYaw(value);
}
bool ZephranManager::InvertRoll() const {
    const WallRunning* wall = WallRunningOf(zephranController);
    return wall && wall->InvertRoll();
}
void ZephranManager::SetInvertRoll(bool value) {
    if (WallRunning* wall = WallRunningOf(zephranController)) wall->SetInvertRoll(value);
}

void ZephranManager::OnCreate() {
    GameManager::OnCreate();
    if (!timelineComponent) timelineComponent = GetComponent<Engine::Timeline>();
    if (ZephranController* runner = zephranController.Get())
        if (auto* floor = runner->GetComponentInChildren<FloorAlignment>(true)) floor->Offset = 1.5f;
}

void ZephranManager::InitializeLevelElements() {
    GameManager::InitializeLevelElements();
    RestoreLevelClock();
    if (auto* application = ApplicationManager())
        if (auto* audio = application->AudioManager()) audio->ApplyMuteSettings(true);
    initializeLevel.Invoke();
}

void ZephranManager::CountDownStarted() {
    GameManager::CountDownStarted();
    auto* application = ApplicationManager();
    if (auto* preferences = application ? application->PreferencesManager() : nullptr) {
        // The saved choice replaces whatever the component was set to; with nothing saved, the
        // option is off.
        SetInvertYaw(preferences->GetPreference<bool>(InvertedYawKey, false).Value());
        SetInvertRoll(preferences->GetPreference<bool>(InvertedRollKey, false).Value());
    }
    countdownStart.Invoke();
}

void ZephranManager::BeginGame() {
    GameManager::BeginGame();
    pauseSubscription = GamePaused.Subscribe(Engine::Delegate<bool>::Bind<&ZephranManager::OnGamePaused>(this));
    startGame.Invoke();
    StartScoreChecking();
}

void ZephranManager::GameQuit() {
    pauseSubscription.Reset();
    // Scoring has to stop before the totals are read, and false marks the run as finished rather
    // than paused.
    StopScoreChecking(false);
    ProcessScores();
    RestoreLevelClock();
    gameQuit.Invoke();
    GameManager::GameQuit();
}

void ZephranManager::OnTeardown() {
    pauseSubscription.Reset();
    hitSubscription.Reset();
    RestoreLevelClock();
    GameManager::OnTeardown();
}

void ZephranManager::RestoreLevelClock() {
    // The ease target is checked as well, because an ease that has just begun can still read 1.0
    // while heading for a slower scale.
    if (Engine::GlobalClock* level = LevelClock(); level && (level->LocalTimeScale() != 1.0f || level->EaseTarget() != 1.0f))
        level->SetLocalTimeScale(1.0f);
}

void ZephranManager::OnGamePaused(bool paused) {
    auto& audio = GetWorld().GetSubsystem<Engine::AudioMiddleware>();
    if (paused) {
        StopScoreChecking(true);
        audio.PauseAll();
        audio.MuteAll();
        audio.PauseMixer();
        return;
    }
    StartScoreChecking();
    auto* application = ApplicationManager();
    auto* manager = application ? application->AudioManager() : nullptr;
    // The player's mute preference outlasts a pause: scoring resumes, but the sound stays paused
    // and muted.
    if (manager && manager->MutePreference()) return;
    audio.ResumeAll();
    audio.UnmuteAll();
    audio.ResumeMixer();
}

void ZephranManager::StartScoreChecking() {
    // routineHeld stays set through a pause, so resuming keeps the remaining time to the next
    // payment, and only a new run starts with a full timer.
    if (!routineHeld) {
        routineHeld = true;
        timer = passiveTimer;
    }
    if (ZephranController* runner = zephranController.Get())
        hitSubscription = runner->hitObstacle.Subscribe(Engine::Delegate<>::Bind<&ZephranManager::OnZephranHit>(this));
    if (!scoreProcess.IsRunning()) scoreProcess = StartRoutine(ScoreProcessing());
}

void ZephranManager::StopScoreChecking(bool pause) {
    StopRoutine(scoreProcess);
    scoreProcess = {};
    hitSubscription.Reset();
    // Keeping routineHeld is what tells the next StartScoreChecking that it is resuming.
    if (!pause) routineHeld = false;
}

void ZephranManager::OnZephranHit() {
    timeSinceHit = 0.0f;
    collisionMultiplierIndex = 0;
    // This counts obstacle hits heard while scoring runs and feeds the penalty; it is separate
    // from CollisionOccurrences, which the volumes raise on every runner entry.
    ++collisionOccurrences;
}

float ZephranManager::CurrentMultiplier() const {
    if (multiplierWaitTimes.empty()) return 1.0f;
    // The index is clamped to the table, so the last multiplier holds for as long as no hit comes.
    const auto index = static_cast<std::size_t>(std::clamp(collisionMultiplierIndex, 0, static_cast<int>(multiplierWaitTimes.size()) - 1));
    return multiplierWaitTimes[index].Multiplier;
}

void ZephranManager::ScorePass(float dt) {
    timeSinceHit += dt;
    totalTrackTime += dt;
    const int last = static_cast<int>(multiplierWaitTimes.size()) - 1;
    // Each Time is counted from the last hit, not from the previous step: with times of 5 and 10,
    // the second entry starts at 5 seconds and the third at 10. The last entry's Time is never
    // read, and an empty table gives last as -1, which skips the lookup.
    if (collisionMultiplierIndex < last &&
        timeSinceHit >= multiplierWaitTimes[static_cast<std::size_t>(collisionMultiplierIndex)].Time)
        ++collisionMultiplierIndex;
    timer -= dt;
    if (timer <= 0.0f) {
        // The timer restarts in full and any overshoot is dropped, so one pass pays at most once.
        timer = passiveTimer;
        currentScore += passiveIncrement * CurrentMultiplier();
    }
}

Engine::Routine ZephranManager::ScoreProcessing() {
    while (true) {
        const Engine::Timeline* clock = timelineComponent.Get();
        // Without a timeline the step is zero, so neither time nor passive score advances.
        ScorePass(clock ? static_cast<float>(clock->DeltaTime()) : 0.0f);
        co_await Engine::EndOfFrame{};
    }
}

void ZephranManager::DecideResult(bool runnerWon) {
    // The first call settles the result, and later ones cannot overturn it.
    if (resultDecided) return;
    resultDecided = true;
    zephranWins = runnerWon;
}

int ZephranManager::CalculateBaseScore() const { return Engine::Mathf::RoundToInt(currentScore); }

int ZephranManager::CalculateNegatives() const {
    // The penalty is kept as a negative number: 3 hits at 50 each and a loss penalty of 500 give
    // -150 - 500 = -650.
    std::int64_t negatives = -static_cast<std::int64_t>(
        Engine::Mathf::RoundToInt(static_cast<float>(collisionOccurrences) * collisionPenaltyMultiplier));
    if (!zephranWins) negatives -= Engine::Mathf::RoundToInt(lossPenalty);
    return Saturate(negatives);
}

int ZephranManager::CalculateOtherBonus() const {
    return Engine::Mathf::RoundToInt(static_cast<float>(TrainBonusCounter) * perTrainBonus);
}

int ZephranManager::CalculateTimeBonus() const {
    // Only a win under the base time earns this; the negated comparison also gives zero if either
    // time is NaN.
    if (!zephranWins || !(baseCompletionTime > totalTrackTime)) return 0;
    // Both factors lose their fractions before multiplying: 10.9 points per second with 22.4
    // seconds left gives 10 * 22 = 220.
    return Saturate(static_cast<std::int64_t>(Engine::Mathf::TruncateToInt(perSecondBonus)) *
                    Engine::Mathf::TruncateToInt(baseCompletionTime - totalTrackTime));
}

int ZephranManager::CalculateFinalScore() {
    const auto& score = GetScore<Common::Game::VelmoraScore>();
    // Reads the parts from the score record instead of working them out, so ProcessScores must
    // fill them first. Negatives is already below or at zero and is therefore added.
    return Saturate(static_cast<std::int64_t>(score.BaseScore) + score.Bonus + score.Negatives + score.TimeBonus);
}

void ZephranManager::ProcessScores() {
    // The lock lets only the first call through, so a repeated quit cannot save or announce the
    // score again.
    if (scoreProcessingLock) return;
    scoreProcessingLock = true;
    auto& score = GetScore<Common::Game::VelmoraScore>();
    score.Win = zephranWins;
    score.BaseScore = CalculateBaseScore();
    score.Negatives = CalculateNegatives();
    score.Bonus = CalculateOtherBonus();
    score.TimeBonus = CalculateTimeBonus();
    score.FinalScore = CalculateFinalScore();
    auto* application = ApplicationManager();
    auto* scoring = application ? application->ScoringManager() : nullptr;
    // Without a scoring manager the record above is still filled in, but nothing is saved or
    // announced.
    if (!scoring) return;
    const Common::Game::HeroRecord& hero = Common::Game::HeroTable::Get(Common::Game::VelmoraGame::Zephran);
    // The place is optional and is passed on as it comes, together with the final score.
    const std::optional<int> place = scoring->GameSaveDataTracker.CheckToSaveScore(hero.saveLocation, score.FinalScore);
    Common::Game::LevelEnd::TellFinalScore(hero, score.FinalScore, place);
}

}  // namespace Zephran
