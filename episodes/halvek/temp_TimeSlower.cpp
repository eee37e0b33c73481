#include "episodes/halvek/temp_TimeSlower.h"

#include "common/time/VelmoraClockController.h"
#include "engine/timecontrol/GlobalClock.h"
#include "framework/app/ApplicationManager.h"
#include "framework/app/TimeManager.h"
#include "framework/game/GameManager.h"

namespace Halvek {

void temp_TimeSlower::OnActivate() {
    auto* application = QuorvexVR::Application::Game::GameManager::ApplicationManager();
    auto* time = application ? application->TimeManager() : nullptr;
    auto* clocks = time ? dynamic_cast<Common::Time::VelmoraClockController*>(time->Controller()) : nullptr;
    clock.Reset(clocks ? clocks->LevelClock() : nullptr);
}

void temp_TimeSlower::Tick() {
    if (Engine::GlobalClock* level = clock.Get()) level->SetLocalTimeScale(levelTime);
}

}  // namespace Halvek
