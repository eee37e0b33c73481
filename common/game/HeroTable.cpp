/*
 * Holds the heroes' rows as compile-time data and finds them by game value. Rows are reached by
 * position rather than by search, so their order is part of the contract, and the static
 * assertions stop the build when it is broken. Find answers an unknown game with null, while Get
 * builds on it and throws instead.
 */
#include "common/game/HeroTable.h"

#include <stdexcept>
#include <string>

namespace Common::Game {

namespace {

using QuorvexVR::Application::Game::Scoring::SaveLocation;

// Every level is briefed by the shared briefing and scored by the shared scoring screen.
constexpr const char* Briefing = "LoadGame";
constexpr const char* Scoring = "EndGame";

// The values fill HeroRecord's members by position, so a member added in the middle of the struct
// shifts the ones after it in every row. Only Zephran's row gives the last member; the others keep
// its default, false.
constexpr std::array<HeroRecord, HeroTable::Count> Rows = {{
    {VelmoraGame::Halvek, "Halvek", "Halvek", Briefing, Scoring, SaveLocation::Halvek, 10000,
     "Hold the arm cannon steady and bring down the drone swarms.", "Halvek Mission", "Halvek wins", "Halvek failed",
     "Halvek Logo", "Halvek Win", "Halvek Perfect Win", "Halvek Lose"},
    {VelmoraGame::Corvane, "Corvane", "Corvane", Briefing, Scoring, SaveLocation::Corvane, 15000,
     "Drive the Strivane at full throttle and stop the enemy cars.", "Corvane Mission", "Corvane wins", "Corvane failed",
     "Corvane Logo", "Corvane Win", "Corvane Perfect Win", "Corvane Lose"},
    {VelmoraGame::Thalvor, "Thalvor", "Thalvor", Briefing, Scoring, SaveLocation::Thalvor, 12000,
     "Chase the sea creature through the tunnel and strike when it turns.", "Thalvor Mission", "Thalvor wins",
     "Thalvor failed", "Thalvor Logo", "Thalvor Win", "Thalvor Perfect Win", "Thalvor Lose"},
    {VelmoraGame::Zephran, "Zephran", "Zephran", Briefing, Scoring, SaveLocation::Zephran, 14000,
     "Outrun your rival along the track; turn and tilt your head to run the walls.", "Zephran Mission", "Zephran wins",
     "Zephran failed", "Zephran Logo", "Zephran Win", "Zephran Perfect Win", "Zephran Lose", true},
    {VelmoraGame::Orthelle, "Orthelle", "Orthelle", Briefing, Scoring, SaveLocation::Orthelle, 20000,
     "Defend the crystal tower against the Skarnid waves.", "Orthelle Mission", "Orthelle wins", "Orthelle failed",
     "Orthelle Logo", "Orthelle Win", "Orthelle Perfect Win", "Orthelle Lose"},
    {VelmoraGame::Kestamir, "Kestamir", "Kestamir", Briefing, Scoring, SaveLocation::Kestamir, 11000,
     "Fly where you look and burn the Skarnid before they escape.", "Kestamir Mission", "Kestamir wins",
     "Kestamir failed", "Kestamir Logo", "Kestamir Win", "Kestamir Perfect Win", "Kestamir Lose"},
}};

// The rows stand in game order, so a hero's row is found by its game value.
constexpr bool InGameOrder() {
    // Game values start at 1 and rows at 0, so Rows[0] must hold the game of value 1, and Rows[5]
    // that of value 6.
    for (std::size_t i = 0; i < Rows.size(); ++i)
        if (static_cast<std::size_t>(Rows[i].game) != i + 1) return false;
    return true;
}
static_assert(InGameOrder());
// Total must come right after the last hero, at 7 for six rows, so a game added to the enumeration
// before it without a row does not compile.
static_assert(static_cast<std::size_t>(VelmoraGame::Total) == HeroTable::Count + 1);

}  // namespace

// The span views the static table, so it stays valid for the whole run.
std::span<const HeroRecord, HeroTable::Count> HeroTable::All() { return Rows; }

const HeroRecord* HeroTable::Find(VelmoraGame game) {
    const int value = static_cast<int>(game);
    // Tested as a signed number, before the subtraction and the cast to an index: 0 and 7 both
    // give null, while 6 gives Rows[5].
    if (value < 1 || value > static_cast<int>(Count)) return nullptr;
    return &Rows[static_cast<std::size_t>(value - 1)];
}

const HeroRecord& HeroTable::Get(VelmoraGame game) {
    const HeroRecord* hero = Find(game);
    // For callers that require a hero: any value Find rejects ends in std::out_of_range, with the
    // number in its message.
    if (!hero) throw std::out_of_range("game " + std::to_string(static_cast<int>(game)) + " has no hero");
    return *hero;
}

}  // namespace Common::Game
