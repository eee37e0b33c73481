#include "episodes/corvane/transcript/RaceTranscript.h"

#include "common/game/VelmoraScore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "episodes/corvane/CorvaneGameManager.h"
#include "episodes/corvane/car/CarUserControl.h"
#include "episodes/corvane/car/QD_corvaneSceneManager.h"
#include "episodes/corvane/car/speedboost/CarSpeedModifierBoostGauge.h"

namespace Corvane::Transcript {

void RaceTranscript::Tick() {
    const Car::QD_corvaneSceneManager* settings = Car::QD_corvaneSceneManager::Instance();
    CorvaneGameManager* manager = settings ? settings->GameManager() : nullptr;
    const Car::CarUserControl* driver = manager ? manager->CarUserControl.Get() : nullptr;
    if (!manager || !driver) {
        last = State{};
        return;
    }
    const bool begun = manager->HasBegun();
    if (begun && !last.started) Engine::Log::Info("Corvane: the race begins.");
    last.started = last.started || begun;
    const auto* gauge = driver->GetGameObject().GetComponentInChildren<Car::SpeedBoost::CarSpeedModifierBoostGauge>(true);
    const bool boosting = gauge && gauge->Boosting;
    if (boosting && !last.boosting) Engine::Log::Info("Corvane: boost.");
    last.boosting = boosting;
    // Kills are counted weighted by the multiplier they found.
    if (manager->RamKills() > last.ramKills)
        Engine::Log::InfoFormat("Corvane: an enemy car is rammed, counted {0}.", manager->RamKills() - last.ramKills);
    if (manager->GunKills() > last.gunKills)
        Engine::Log::InfoFormat("Corvane: an enemy car is shot down, counted {0}.", manager->GunKills() - last.gunKills);
    last.ramKills = manager->RamKills();
    last.gunKills = manager->GunKills();
    if (manager->CalledGameQuit() && !last.over)
        Engine::Log::InfoFormat("Corvane: the race is over; the player {0}.",
                                manager->GetScore<Common::Game::VelmoraScore>().Win ? "wins" : "loses");
    last.over = manager->CalledGameQuit();
}

}  // namespace Corvane::Transcript
