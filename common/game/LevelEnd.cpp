#include "common/game/LevelEnd.h"

#include "engine/core/Log.h"

namespace Common::Game {

void LevelEnd::TellPlayOver(const HeroRecord& hero, bool won, std::string_view why) {
    Engine::Log::InfoFormat("{0}: play is over; the player {1}: {2}.", hero.name, won ? "wins" : "loses", why);
}

void LevelEnd::TellFinalScore(const HeroRecord& hero, int score) {
    Engine::Log::InfoFormat("Final score {0} of {1} recorded in the hero's table.", score, hero.name);
}

}  // namespace Common::Game
