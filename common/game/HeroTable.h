#pragma once
// Everything that differs from one hero to the next, in one place. The first scene's catalogue and
// unlock thresholds, the briefing's pages and voice lines, the scoring screen's result views, logos
// and result sounds, the leaderboards, the hub's console, suits and welcome-back events, and the
// per-hero choices of the shared components all read their hero's row here; an episode's entry
// points at its own row. No code elsewhere switches on the hero.
#include <array>
#include <cstddef>
#include <span>

#include "common/game/VelmoraGame.h"
#include "framework/save/SaveLocation.h"

namespace Common::Game {

struct HeroRecord {
    VelmoraGame game = VelmoraGame::Total;
    // The hero's name: its game's name, the title of its briefing page and what its launch button
    // on the hub's console reads.
    const char* name = "";
    // Its level in the catalogue, with the loading scene (the briefing) and the scoring scene
    // around it.
    const char* sceneName = "";
    const char* loadingSceneName = "";
    const char* scoringSceneName = "";
    // The hero's table of best scores and suit (the scoring screen's and the hub's leaderboard).
    QuorvexVR::Application::Game::Scoring::SaveLocation saveLocation{};
    // The final score above which the hero's suit becomes due.
    int unlockThreshold = 0;
    // The briefing page's text and the mission voice line the briefing plays.
    const char* briefing = "";
    const char* missionVoiceOver = "";
    // The scoring screen: the result view's lines, the logo sprite and the result voice lines.
    const char* winText = "";
    const char* failText = "";
    const char* logo = "";
    const char* winSound = "";
    const char* perfectWinSound = "";
    const char* loseSound = "";
    // Whether the briefing page offers the inverted-controls toggles with their instruction pictures.
    bool invertedControls = false;

    // The hero's place in the shared menus' per-hero arrays (pages, result views, voice players):
    // its game value minus one.
    std::size_t Index() const { return static_cast<std::size_t>(game) - 1; }
};

class HeroTable {
public:
    static constexpr std::size_t Count = 6;

    // The six heroes in game order, Halvek first.
    static std::span<const HeroRecord, Count> All();
    // The hero of a game; none for the hub, Total and any value outside the enumeration.
    static const HeroRecord* Find(VelmoraGame game);
    static const HeroRecord* Find(int gameIndex) { return Find(static_cast<VelmoraGame>(gameIndex)); }
    // The hero of a hero game (Halvek to Kestamir).
    static const HeroRecord& Get(VelmoraGame game);
};

// A record that names one member per hero (ThalvorEvents, CorvaneEvents, ...) lists them here in the
// table's order, so the hero's own is reached by its row rather than by a switch on the hero.
template <class Record, class Member>
using HeroMembers = std::array<Member Record::*, HeroTable::Count>;

template <class Record, class Member>
Member& HeroMember(Record& record, const HeroMembers<Record, Member>& members, const HeroRecord& hero) {
    return record.*members[hero.Index()];
}

}  // namespace Common::Game
