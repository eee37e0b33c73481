/*
 * Runs the car level from creation to its final score. Creation binds the player's health and
 * controls and holds input back, the countdown sends the enemy cars off through a routine, and
 * BeginGame releases input and starts listening for pauses. Each tick advances the track timer and
 * rebuilds the running score from the kill counts. Kills and bridge hits share the multiplier
 * state: a kill climbs the chain and restarts its timer, a counted bridge hit resets it. GameQuit
 * turns these totals into the score record.
 */
#include "episodes/corvane/CorvaneGameManager.h"

#include <optional>

#include <fmt/format.h>

#include "common/game/HeroTable.h"
#include "common/game/LevelEnd.h"
#include "common/game/VelmoraScore.h"
#include "common/time/VelmoraClockController.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/timecontrol/GlobalClock.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/corvane/car/CorvaneButtonInput.h"
#include "episodes/corvane/car/QD_corvaneSceneManager.h"
#include "episodes/corvane/car/ai/CarAiControl.h"
#include "episodes/corvane/car/input/CorvaneWeaponToggle.h"
#include "framework/app/ApplicationManager.h"
#include "framework/app/TimeManager.h"
#include "framework/blocks/ObjectHealth.h"
#include "framework/game/AudioManager.h"
#include "framework/save/ScoringManager.h"

namespace Corvane {

namespace {

// Null when any link of the chain is absent; PauseGame then does nothing and ScoringUpdate counts
// the game as running.
QuorvexVR::Application::Time::ClockController* Clocks() {
    auto* application = QuorvexVR::Application::Game::GameManager::ApplicationManager();
    auto* time = application ? application->TimeManager() : nullptr;
    return time ? time->Controller() : nullptr;
}

}  // namespace

void CorvaneGameManager::OnCreate() {
    GameManager::OnCreate();
    timeline = Engine::Handle<Engine::Timeline>(GetGameObject().Root().GetComponent<Engine::Timeline>());
    if (Car::CarUserControl* driver = CarUserControl.Get()) {
        auto* health = driver->GetComponent<QuorvexVR::Application::Game::ObjectHealth>();
        playerHealth = Engine::Handle<QuorvexVR::Application::Game::ObjectHealth>(health);
        if (health)
            deathSubscription = health->Death().Subscribe(Engine::Delegate<Engine::GameObject&>::Make(
                this, &playerDied, [this](Engine::GameObject&) { playerDied = true; }));
    }
    if (auto* application = ApplicationManager())
        if (auto* audio = application->AudioManager()) audio->ApplyMuteSettings(false);
    SetUpInput();
}

Car::CorvaneButtonInput* CorvaneGameManager::ButtonInput() const {
    const Engine::GameObject* holder = buttonInputController.Get();
    return holder ? holder->GetComponent<Car::CorvaneButtonInput>() : nullptr;
}

void CorvaneGameManager::SetUpInput() {
    std::vector<Engine::Handle<Car::Input::CorvaneWeaponToggle>> toggles;
    if (const Car::CarUserControl* driver = CarUserControl.Get()) {
        std::vector<Car::Input::CorvaneWeaponToggle*> found;
        driver->GetComponentsInChildren(found, true);
        for (auto* toggle : found) toggles.emplace_back(toggle);
    }
    corvaneWeaponToggles = std::move(toggles);
    corvaneButtonInput = Engine::Handle<Car::CorvaneButtonInput>(ButtonInput());
    DisableInput();
}

void CorvaneGameManager::SetWeaponsDisabled(bool disabled) {
    const auto& toggles = static_cast<const std::vector<Engine::Handle<Car::Input::CorvaneWeaponToggle>>&>(corvaneWeaponToggles);
    // The size test covers a car with fewer than two toggles; a third or later one keeps its own
    // setting.
    for (std::size_t k = 0; k < toggles.size() && k < 2; ++k)
        if (Car::Input::CorvaneWeaponToggle* toggle = toggles[k].Get()) toggle->DisableInput = disabled;
}

void CorvaneGameManager::DisableInput() {
    SetWeaponsDisabled(true);
    if (Car::CorvaneButtonInput* input = corvaneButtonInput.Get()) input->muteControls = true;
}

void CorvaneGameManager::EnableInput() {
    SetWeaponsDisabled(false);
    if (Car::CorvaneButtonInput* input = corvaneButtonInput.Get()) input->muteControls = false;
}

void CorvaneGameManager::OnBegin() {
    // Entry k belongs to chain position k + 1, since position 0 (multiplier 1) has no countdown.
    // MultiplierCheck reads this list, so it has to be filled before the first kill.
    multiplierCountdownList = std::array<float, 4>{multiplier2time, multiplier4time, multiplier6time, multiplier8time};
}

void CorvaneGameManager::InitializeLevelElements() {
    GameManager::InitializeLevelElements();
    if (Engine::GlobalClock* level = Common::Time::VelmoraClockController::LevelClockOf(ApplicationManager()))
        level->SetLocalTimeScale(1.0f);
}

void CorvaneGameManager::CountDownStarted() {
    GameManager::CountDownStarted();
    countDownStarted.Invoke();
    // This is the class's own routine, which sets the enemy cars driving when its time is up;
    // Engine::WaitForSeconds only waits.
    StartRoutine(WaitForSeconds(2));
    if (Car::CarUserControl* driver = CarUserControl.Get()) driver->SetDriving(false);
}

void CorvaneGameManager::BeginGame() {
    Car::CarUserControl* driver = CarUserControl.Get();
    if (driver) driver->AssignRigidBody();
    GameManager::BeginGame();
    EnableInput();
    pauseSubscription = GamePaused.Subscribe(Engine::Delegate<bool>::Bind<&CorvaneGameManager::OnGamePaused>(this));
    ScoreProcessing();
    if (Car::QD_corvaneSceneManager* settings = qdCorvaneSceneManager.Get()) settings->GameStart();
    if (driver) driver->SetDriving(true);
}

void CorvaneGameManager::BeginDriving(bool) {
    if (Car::CarUserControl* driver = CarUserControl.Get()) driver->SetDriving(true);
}

void CorvaneGameManager::Tick() { ScoringUpdate(); }

void CorvaneGameManager::GameQuit() {
    for (const auto& checker : distanceCheckers)
        if (Engine::GameObject* object = checker.Get()) object->SetActive(false);
    DisableInput();
    totalTrackTimerOn = false;
    // A repeated quit still holds input back and reaches the base class, but skips the scoring.
    if (!scoresProcessed) ProcessScores();
    scoresProcessed = true;
    GameManager::GameQuit();
}

// Only records the outcome; unlike Lose, it does not quit the game.
void CorvaneGameManager::Win() { GetScore<Common::Game::VelmoraScore>().Win = true; }

void CorvaneGameManager::Lose() {
    GetScore<Common::Game::VelmoraScore>().Win = false;
    // Dropped before quitting, as OnGamePaused would give input back on a later unpause.
    pauseSubscription.Reset();
    GameQuit();
}

void CorvaneGameManager::PauseGame(bool pause) {
    if (auto* clocks = Clocks()) clocks->SetGamePaused(pause);
}

void CorvaneGameManager::OutOfAreaPause(bool currentlyOut) {
    if (!IsPaused() && currentlyOut) {
        PauseGame(true);
        canUnpauseFromOutOfArea = true;
    }
    if (!currentlyOut && IsPaused()) {
        canUnpauseFromOutOfArea = false;
        return;
    }
    if (canUnpauseFromOutOfArea && !currentlyOut) {
        PauseGame(false);
        canUnpauseFromOutOfArea = false;
    }
}

void CorvaneGameManager::OnGamePaused(bool paused) {
    if (Car::CorvaneButtonInput* input = ButtonInput()) input->muteControls = paused;
    PauseUnPauseAudio(paused);
    if (paused) DisableInput();
    else EnableInput();
}

// With the player's mute preference set the sound is left as the preference has it.
void CorvaneGameManager::PauseUnPauseAudio(bool paused) {
    auto* application = ApplicationManager();
    auto* preferences = application ? application->AudioManager() : nullptr;
    if (preferences && preferences->MutePreference()) return;
    auto& audio = GetWorld().GetSubsystem<Engine::AudioMiddleware>();
    if (paused) {
        audio.PauseAll();
        audio.PauseMixer();
        audio.MuteAll();
    } else {
        audio.ResumeAll();
        audio.ResumeMixer();
        audio.UnmuteAll();
    }
}

void CorvaneGameManager::IncrementScoreBridgeCollision() {
    // Hits that arrive while the timer runs are dropped. The count goes up when the timer ends,
    // not here.
    if (doingBridgeCollisionCheck) return;
    doingBridgeCollisionCheck = true;
    StartRoutine(CollisionCheckTimer());
}

void CorvaneGameManager::IncrementGunKills() {
    // The kill counts at the multiplier held before it, and only then does the chain climb: three
    // quick kills from the start add 1, 2 and 4, so gunKills reads 7. The count is therefore
    // weighted, not a number of cars.
    if (multiplier >= 1) gunKills = gunKills + multiplier;
    MultiplierCheck();
}

void CorvaneGameManager::IncrementRamKills() {
    // Ram and gun kills share one chain, so either kind keeps it going for the other.
    if (multiplier >= 1) ramKills = ramKills + multiplier;
    MultiplierCheck();
}

void CorvaneGameManager::MultiplierCheck() {
    // The old timer has to stop first, or its end would reset the multiplier in the middle of the
    // new countdown.
    lastRoutine.Stop();
    // After a lapsed chain the position drops to 0 and the next step lifts it to 1, so this kill
    // already sets the multiplier to 2.
    if (multiplyOver) currentMultiplierListPosition = 0;
    // The position is between 1 and 4 after this step, which keeps the index minus one below
    // within the four countdowns. At 4 further kills hold the multiplier at 8 and just restart its
    // time.
    if (currentMultiplierListPosition < static_cast<int>(MultiplierChain.size()) - 1)
        currentMultiplierListPosition = currentMultiplierListPosition + 1;
    multiplier = MultiplierChain[static_cast<std::size_t>(currentMultiplierListPosition)];
    const float length = multiplierCountdownList[static_cast<std::size_t>(currentMultiplierListPosition - 1)];
    currentMultiplierTimer = length;
    lastRoutine = StartRoutine(MultiplierTimer(length));
}

void CorvaneGameManager::SetAiDriving(bool driving) {
    // Slots that resolve to nothing are skipped, so the scene may fill fewer than six.
    for (const auto& car : carAiControls)
        if (Car::Ai::CarAiControl* control = car.Get()) control->driving = driving;
}

std::string CorvaneGameManager::FormatTrackTime(float seconds) {
    // The fraction is cut, not rounded, and minutes run on past 59: 125.9 gives 02:05 and 3725
    // gives 62:05.
    const int whole = static_cast<int>(seconds);
    return fmt::format("{:02}:{:02}", whole / 60, whole % 60);
}

void CorvaneGameManager::ScoreProcessing() {
    // A snapshot taken when called, as is playtime; ScoringUpdate refreshes currentGameplayTime
    // instead. Cannon kills count in this total but not in currentScore.
    totalEnemyKills = ramKills + gunKills + cannonKills;
    const int whole = static_cast<int>(totalTrackTime);
    gameplayMinutes = whole / 60;
    gameplaySeconds = whole % 60;
    playtime = FormatTrackTime(totalTrackTime);
}

void CorvaneGameManager::ScoringUpdate() {
    const auto* clocks = Clocks();
    const bool paused = clocks && clocks->GamePaused();
    totalTrackTimerOn = !paused;
    if (!paused) {
        totalTrackTime = totalTrackTime + Engine::Time::DeltaTime();
        const int whole = static_cast<int>(totalTrackTime);
        gameplayMinutes = whole / 60;
        gameplaySeconds = whole % 60;
        currentGameplayTime = FormatTrackTime(totalTrackTime);
    }
    // Rebuilt from the counts rather than added to, so values set through SetGunKills or
    // SetRamKills show up at the next tick. The multiplier is already in the counts: gunKills of 3
    // gives 3 * 25225 = 75675.
    gunKillScore = gunKills * GunKillPoints;
    ramKillScore = ramKills * RamKillPoints;
    currentScore = gunKillScore + ramKillScore;
}

int CorvaneGameManager::CalculateBaseScore() const {
    float share = 0.0f;
    const auto* health = playerHealth.Get();
    if (health && health->TotalHealth() > 0 && !playerDied)
        share = Engine::Mathf::Clamp01(static_cast<float>(health->Health()) / static_cast<float>(health->TotalHealth()));
    // With 50 of 200 health left the share is 0.25 and adds 49125 points.
    return currentScore + CurrentPointsForMachineGunKills + static_cast<int>(share * FullHealthPoints);
}

// Zero or negative, as the points themselves are negative, so ProcessScores adds it: two
// collisions give -8700.
int CorvaneGameManager::CalculateNegatives() const { return bridgeCollisions * BridgeCollisionPoints; }

int CorvaneGameManager::CalculateOtherBonus() const {
    return 2 * (CurrentPointsForBoostingOverRamp + CurrentPointsForCannonKills);
}

int CorvaneGameManager::CalculateTimeBonus() const {
    if (!(totalTrackTime < baseCompletionTime)) return 0;
    // Both factors are cut to whole numbers before multiplying. With a base of 90, a track time of
    // 80.4 leaves 9.6, which counts as 9 seconds and at 500 each gives 4500.
    return static_cast<int>(perSecondBonus) * static_cast<int>(baseCompletionTime - totalTrackTime);
}

void CorvaneGameManager::ProcessScores() {
    auto& score = GetScore<Common::Game::VelmoraScore>();
    score.BaseScore = CalculateBaseScore();
    score.Negatives = CalculateNegatives();
    score.Bonus = CalculateOtherBonus();
    score.TimeBonus = CalculateTimeBonus();
    score.FinalScore = score.BaseScore + score.Bonus + score.Negatives + score.TimeBonus;
    auto* application = ApplicationManager();
    auto* scoring = application ? application->ScoringManager() : nullptr;
    // The score record is complete by now; without a scoring manager only the saving and the
    // announcement are left out.
    if (!scoring) return;
    const Common::Game::HeroRecord& hero = Common::Game::HeroTable::Get(Common::Game::VelmoraGame::Corvane);
    const std::optional<int> place = scoring->GameSaveDataTracker.CheckToSaveScore(hero.saveLocation, score.FinalScore);
    Common::Game::LevelEnd::TellFinalScore(hero, score.FinalScore, place);
}

float CorvaneGameManager::TimelineDelta() const {
    const Engine::Timeline* clock = timeline.Get();
    // Falls back on the engine's frame time, so the start of the enemy cars does not depend on the
    // root having a timeline.
    return static_cast<float>(clock ? clock->DeltaTime() : Engine::Time::DeltaTime());
}

Engine::Routine CorvaneGameManager::CollisionCheckTimer() {
    co_await Engine::WaitForSeconds{1.0, timeline.Get()};
    doingBridgeCollisionCheck = false;
    bridgeCollisions = bridgeCollisions + 1;
    // Position and multiplier are reset together, so the next kill counts once and starts the
    // chain again at 2. A running MultiplierTimer is left alone; its end merely sets the
    // multiplier to 1 again.
    currentMultiplierListPosition = 0;
    multiplier = 1;
}

Engine::Routine CorvaneGameManager::MultiplierTimer(float duration) {
    // While this is false a further kill climbs the chain; once the wait has set it,
    // MultiplierCheck starts from the bottom.
    multiplyOver = false;
    co_await Engine::WaitForSeconds{duration, timeline.Get()};
    multiplyOver = true;
    multiplier = 1;
}

Engine::Routine CorvaneGameManager::WaitForSeconds(int seconds) {
    float elapsed = 0.0f;
    for (;;) {
        co_await Engine::EndOfFrame{};
        elapsed += TimelineDelta();
        // The sum must exceed the limit, not just reach it: with frames of 0.5 and a limit of 2
        // the fifth frame ends the wait.
        if (elapsed > static_cast<float>(seconds)) {
            SetAiDriving(true);
            co_await Engine::EndOfFrame{};
            co_return;
        }
    }
}

}  // namespace Corvane
