/*
 * Runs the level's flow from countdown to quit and turns point counters into a saved score. Hits
 * arrive over the bus or through direct calls and raise the running counters. At the first quit
 * ProcessScores folds the counters into the four parts of the score record, sums them, saves the
 * result and passes it on with its place. Time scales are put back to 1 at that quit and again at
 * teardown.
 */
#include "episodes/thalvor/ThalvorGameManager.h"

#include <optional>

#include "common/game/HeroTable.h"
#include "common/game/LevelEnd.h"
#include "common/game/VelmoraScore.h"
#include "common/time/VelmoraClockController.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "episodes/thalvor/boss/BossMovement.h"
#include "episodes/thalvor/eventssystem/BossTargetHitEvent.h"
#include "episodes/thalvor/eventssystem/EventsJunction.h"
#include "episodes/thalvor/eventssystem/GameBeginEvent.h"
#include "episodes/thalvor/eventssystem/WorldShiftEvent.h"
#include "framework/app/ApplicationManager.h"
#include "framework/app/TimeManager.h"
#include "framework/game/AudioManager.h"
#include "framework/save/ScoringManager.h"

namespace Thalvor {

using EventsSystem::EventsJunction;

Engine::GlobalClock* ThalvorGameManager::LevelClock() {
    return Common::Time::VelmoraClockController::LevelClockOf(QuorvexVR::Application::Game::GameManager::ApplicationManager());
}

void ThalvorGameManager::OnCreate() {
    GameManager::OnCreate();
    if (auto* application = ApplicationManager())
        if (auto* audio = application->AudioManager()) audio->ApplyMuteSettings(false);
}

void ThalvorGameManager::InitializeLevelElements() {
    GameManager::InitializeLevelElements();
    if (Engine::GlobalClock* level = LevelClock()) level->SetLocalTimeScale(1.0f);
}

void ThalvorGameManager::CountDownStarted() {
    GameManager::CountDownStarted();
    // The boss is told before the listeners of CountDownStart run.
    if (Boss::BossMovement* movement = bossMovement.Get()) movement->CountdownBegan();
    CountDownStart.Invoke();
}

// Both flags are set before the event goes out, so its listeners already see a running game.
void ThalvorGameManager::BeginGame() {
    bGameHasBegun = true;
    isDemoComplete.In(GetWorld()) = false;
    StartGame();
}

void ThalvorGameManager::StartGame() { EventsJunction::instance(GetWorld()).Raise(EventsSystem::GameBeginEvent{}); }

// With the camera at depth 15010 the event carries a shift of -15000, which leaves it at 10: the
// overshoot is kept, not snapped to 0. Without a main camera there is no shift that frame.
void ThalvorGameManager::Tick() {
    GameManager::Tick();
    const Engine::Camera* camera = Engine::Camera::Main();
    if (!camera) return;
    // The player rig carries the camera and moves back with the world, so this fires once each time
    // the player has gone another MaxZForShift.
    if (camera->GetTransform().Position().z >= MaxZForShift)
        EventsJunction::instance(GetWorld()).Raise(EventsSystem::WorldShiftEvent(Engine::Vector3(0.0f, 0.0f, -MaxZForShift)));
}

// Weak point hits count only while the manager is active, since OnDeactivate drops the
// subscription.
void ThalvorGameManager::OnActivate() {
    bossTargetHit = EventsJunction::instance(GetWorld()).Listen<&ThalvorGameManager::AddPointsForWeakpoints>(this);
}

void ThalvorGameManager::OnDeactivate() { bossTargetHit.Reset(); }

void ThalvorGameManager::AddPointsForWeakpoints(const EventsSystem::BossTargetHitEvent&) {
    CurrentPointsAddedPerWeakpoint += pointsAddedPerWeakpoint;
}

// Both counters grow upwards; the lost points get their minus sign in CalculateNegatives.
void ThalvorGameManager::RocketFishDeath(bool hitPlayer) {
    if (hitPlayer) CurrentPointsDeductedPerCollidingWithRocketFish += PointsDeductedPerCollidingWithRocketFish;
    else CurrentPointsAddedPerRocketFishHit += PointsAddedPerRocketFishHit;
}

int ThalvorGameManager::CalculateBaseScore() const {
    return CurrentPointsAddedPerWeakpointDash + CurrentPointsAddedPerWeakpoint + CurrentPointsAddedPerRocketFishHit;
}

// With 10 lost to the tail, 5 to an escape, 5 to rocket fish and a destructible counter of -15,
// the result is -(10 + 5 + 5) + -15 = -35. The last counter already carries its sign, so it stays
// outside the brackets.
int ThalvorGameManager::CalculateNegatives() const {
    return -(CurrentPointsDeductedPerCollidingWithTail + CurrentPointsCreatureEscapes +
             CurrentPointsDeductedPerCollidingWithRocketFish) +
           CurrentPointsAddedPerDestructible;
}

int ThalvorGameManager::CalculateOtherBonus() const { return CurrentPointsForShockwave; }

int ThalvorGameManager::CalculateTimeBonus() const { return CurrentPointsPerSeconds; }

// The parts are simply added, because Negatives already carries its sign: 40 + 5 - 35 + 20 = 30.
int ThalvorGameManager::CalculateFinalScore() {
    const auto& score = GetScore<Common::Game::VelmoraScore>();
    return score.BaseScore + score.Bonus + score.Negatives + score.TimeBonus;
}

void ThalvorGameManager::ProcessScores() {
    auto& score = GetScore<Common::Game::VelmoraScore>();
    score.BaseScore = CalculateBaseScore();
    score.Negatives = CalculateNegatives();
    score.Bonus = CalculateOtherBonus();
    score.TimeBonus = CalculateTimeBonus();
    // Has to follow the four lines above, or it would sum parts not yet written.
    score.FinalScore = CalculateFinalScore();
    auto* application = ApplicationManager();
    auto* scoring = application ? application->ScoringManager() : nullptr;
    // The record is filled by now, but without a scoring manager the score is neither saved nor
    // announced.
    if (!scoring) return;
    const Common::Game::HeroRecord& hero = Common::Game::HeroTable::Get(Common::Game::VelmoraGame::Thalvor);
    const std::optional<int> place = scoring->GameSaveDataTracker.CheckToSaveScore(hero.saveLocation, score.FinalScore);
    Common::Game::LevelEnd::TellFinalScore(hero, score.FinalScore, place);
}

void ThalvorGameManager::GameQuit() {
    if (!CalledGameQuit()) {
        ProcessScores();
        RestoreTimeScales();
    }
    GameManager::GameQuit();
}

void ThalvorGameManager::OnTeardown() {
    // Covers a level torn down without a quit; scales already at 1 are not written again.
    RestoreTimeScales();
    bossTargetHit.Reset();
    GameManager::OnTeardown();
}

void ThalvorGameManager::RestoreTimeScales() {
    Engine::TimeState& time = GetWorld().GetTime();
    if (time.timeScale != 1.0) time.timeScale = 1.0;
    if (Engine::GlobalClock* level = LevelClock(); level && level->LocalTimeScale() != 1.0f) level->SetLocalTimeScale(1.0f);
}

}  // namespace Thalvor
