#include "common/game/LevelEnd.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"

namespace Common::Game {

namespace {

// One world's account of its current level's end.
struct Account {
    // The world's transcript tells play-over, so a score line waits for it.
    bool waitsForPlayOver = false;
    // Play-over has been told in the current level and no score line has followed it yet.
    bool playOverTold = false;
    std::optional<std::string> heldScoreLine;
};

const Engine::WorldLocal<Account> accounts;

void TellHeld(Account& account) {
    if (account.heldScoreLine) Engine::Log::Info(*account.heldScoreLine);
    account.heldScoreLine.reset();
}

}  // namespace

void LevelEnd::TellPlayOver(const HeroRecord& hero, bool won, std::string_view why) {
    Engine::Log::InfoFormat("{0}: play is over; the player {1}: {2}.", hero.name, won ? "wins" : "loses", why);
    Account* account = accounts.InCurrent();
    if (!account) return;
    account->playOverTold = !account->heldScoreLine;
    TellHeld(*account);
}

void LevelEnd::TellFinalScore(const HeroRecord& hero, int score, std::optional<int> place) {
    std::string line = place ? fmt::format("Final score {0} of {1} entered the hero's table at place {2}.", score, hero.name,
                                           *place)
                             : fmt::format("Final score {0} of {1} did not enter the hero's table.", score, hero.name);
    Account* account = accounts.InCurrent();
    if (!account || !account->waitsForPlayOver || account->playOverTold) {
        if (account) account->playOverTold = false;
        Engine::Log::Info(line);
        return;
    }
    // A second score in one level before its play-over: the first is not dropped.
    TellHeld(*account);
    account->heldScoreLine = std::move(line);
}

void LevelEnd::WaitForPlayOver(Engine::World& world) { accounts.In(world).waitsForPlayOver = true; }

void LevelEnd::EndLevel(Engine::World& world) {
    Account& account = accounts.In(world);
    TellHeld(account);
    account.playOverTold = false;
}

}  // namespace Common::Game
