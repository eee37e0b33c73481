/*
 * Compares the flight's current state with what the previous tick saw and logs the differences.
 * The path runs from the spawn manager to the game manager to the flight controller, and all of it
 * is looked up again on every tick. Flags in the remembered state turn lasting conditions into
 * single lines, while counts mark how far the kill and survivor lists have been reported.
 */
#include "episodes/kestamir/transcript/FlightTranscript.h"

#include <fmt/format.h>

#include "common/game/HeroTable.h"
#include "common/game/LevelEnd.h"
#include "engine/core/Log.h"
#include "episodes/kestamir/KT_SpawnManager.h"
#include "episodes/kestamir/KestamirController.h"
#include "episodes/kestamir/KestamirGameManager.h"

namespace Kestamir::Transcript {

namespace {

const char* By(DamageType type) {
    switch (type) {
        case DamageType::Punching: return "a punch";
        case DamageType::HeatVision: return "heat vision";
        case DamageType::Environment: return "the scenery";
        case DamageType::SpeedBoost: return "a boost";
    }
    return "something";
}

}  // namespace

void FlightTranscript::Tick() {
    const KT_SpawnManager* spawns = KT_SpawnManager::Instance();
    const KestamirGameManager* manager = spawns ? spawns->kestamirGameManager.Get() : nullptr;
    const KestamirController* flight = manager ? manager->Kestamir() : nullptr;
    if (!manager || !flight) {
        // Forgetting everything here lets a flight that appears later be reported from its
        // beginning.
        last = State{};
        return;
    }
    const bool begun = manager->HasBegun();
    if (begun && !last.started) Engine::Log::Info("Kestamir: play begins.");
    // Once set, this stays set until the state is cleared above, so the start is told once even if
    // HasBegun turns false.
    last.started = last.started || begun;
    if (flight->Boosting() && !last.boosting) Engine::Log::Info("Kestamir: boost.");
    last.boosting = flight->Boosting();
    const auto& kills = manager->KillList();
    if (kills.size() < last.kills) last.kills = 0;  // play began afresh
    // Only new entries are logged: with 2 reported and 5 in the list, entries 2, 3 and 4 follow.
    for (; last.kills < kills.size(); ++last.kills)
        Engine::Log::InfoFormat("Kestamir: a Skarnid is killed by {0}, for {1} points.", By(kills[last.kills].Damage),
                                kills[last.kills].Score);
    const auto& survivors = manager->SurvivorList();
    if (survivors.size() < last.escapes) last.escapes = 0;
    for (; last.escapes < survivors.size(); ++last.escapes)
        Engine::Log::InfoFormat("Kestamir: a Skarnid escapes with {0} of {1} health.", survivors[last.escapes].RemainingHealth,
                                survivors[last.escapes].TotalHealth);
    // The flight ends at the course's end, or as soon as more Skarnid have escaped than it allows.
    if (manager->CalledGameQuit() && !last.over)
        Common::Game::LevelEnd::TellPlayOver(
            Common::Game::HeroTable::Get(Common::Game::VelmoraGame::Kestamir), manager->PlayerWins,
            manager->PlayerWins ? fmt::format("the flight reached the end of the course with {0} Skarnid escaped", survivors.size())
                                : fmt::format("{0} Skarnid escaped, more than the course allows", survivors.size()));
    // Unlike the start flag this follows the manager both ways, so a later quit is told again.
    last.over = manager->CalledGameQuit();
}

}  // namespace Kestamir::Transcript
