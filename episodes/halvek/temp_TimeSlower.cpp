/*
 * Looks up the level clock on activation and writes levelTime to its local time scale again on
 * each tick, so a changed levelTime takes effect at the next tick.
 */
#include "episodes/halvek/temp_TimeSlower.h"

#include "common/time/VelmoraClockController.h"
#include "engine/timecontrol/GlobalClock.h"
#include "framework/app/ApplicationManager.h"
#include "framework/app/TimeManager.h"
#include "framework/game/GameManager.h"

namespace Halvek {

void temp_TimeSlower::OnActivate() {
    clock.Reset(Common::Time::VelmoraClockController::LevelClockOf(QuorvexVR::Application::Game::GameManager::ApplicationManager()));
}

void temp_TimeSlower::Tick() {
    if (Engine::GlobalClock* level = clock.Get()) level->SetLocalTimeScale(levelTime);
}

}  // namespace Halvek
