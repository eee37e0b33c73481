/*
 * Compares the level's state with a snapshot from the previous tick and logs the changes, so a
 * condition that lasts many frames gives one line. Each part of the tick must compare with the
 * snapshot first and update it afterwards. The level's objects are only read, never changed.
 */
#include "episodes/corvane/transcript/RaceTranscript.h"

#include "common/game/HeroTable.h"
#include "common/game/LevelEnd.h"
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
        // Clearing the snapshot while the manager or the driver is missing lets the next race be
        // told from its beginning, with kills counted from zero.
        last = State{};
        return;
    }
    const bool begun = manager->HasBegun();
    if (begun && !last.started) Engine::Log::Info("Corvane: the race begins.");
    // Latched: once the beginning is told, it is not told again until the snapshot is cleared.
    last.started = last.started || begun;
    const auto* gauge = driver->GetGameObject().GetComponentInChildren<Car::SpeedBoost::CarSpeedModifierBoostGauge>(true);
    const bool boosting = gauge && gauge->Boosting;
    if (boosting && !last.boosting) Engine::Log::Info("Corvane: boost.");
    last.boosting = boosting;
    // Kills are counted weighted by the multiplier they found.
    if (manager->RamKills() > last.ramKills)
        Engine::Log::InfoFormat("Corvane: an enemy car is rammed, counted {0}.", manager->RamKills() - last.ramKills);
    // The difference is logged, not the total: a count going from 3 to 5 within one tick gives a
    // single line with 2.
    if (manager->GunKills() > last.gunKills)
        Engine::Log::InfoFormat("Corvane: an enemy car is shot down, counted {0}.", manager->GunKills() - last.gunKills);
    last.ramKills = manager->RamKills();
    last.gunKills = manager->GunKills();
    // The race is won by lasting to the end of its clock; only the player's car being destroyed loses it.
    if (manager->CalledGameQuit() && !last.over) {
        const bool won = manager->GetScore<Common::Game::VelmoraScore>().Win;
        Common::Game::LevelEnd::TellPlayOver(Common::Game::HeroTable::Get(Common::Game::VelmoraGame::Corvane), won,
                                             won ? "the race's time is up with the player's car still driving"
                                                 : "the player's car is destroyed");
    }
    // Follows the manager's flag rather than latching, so the end is told each time the flag
    // rises.
    last.over = manager->CalledGameQuit();
}

}  // namespace Corvane::Transcript
