/*
 * Eases the level clock and the listed local clocks together, looking the level clock up through
 * the game manager again on each call.
 */
#include "common/game/VelmoraSlowMotion.h"

#include "common/time/VelmoraClockController.h"
#include "engine/core/Log.h"
#include "framework/app/ApplicationManager.h"
#include "framework/app/TimeManager.h"

namespace Common::Game {

void VelmoraSlowMotion::Execute() {
    Engine::GlobalClock* levelClock = nullptr;
    if (gameManager) levelClock = Time::VelmoraClockController::LevelClockOf(gameManager->ApplicationManager());
    // Tested before the local clocks are touched, so without a level clock they keep their speed
    // too; the flag holds repeated calls to a single log entry.
    if (!levelClock) {
        if (!reportedMissing)
            Engine::Log::ErrorFormat("{0} on {1} has no level clock to slow (game manager, time manager or clock "
                                     "controller missing); it does nothing.",
                                     TypeName(), Name());
        reportedMissing = true;
        return;
    }
    levelClock->Ease(targetGlobalTimeScale, durationToTargetTimeScale, Engine::EaseMode::Steady);
    for (auto& clock : localClocks)
        if (clock) clock->Ease(targetLocalTimeScale, durationToTargetTimeScale, Engine::EaseMode::Steady);
}

}  // namespace Common::Game
