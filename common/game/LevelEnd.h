#pragma once
// The transcript's account of how a level ended, in the same words for every hero: that play is over,
// who won and why, and the final score that went into the hero's table. Each episode's transcript
// tells the first, from what it sees of its level; each episode's score keeper the second, where it
// hands the score to the save records.
#include <string_view>

#include "common/game/HeroTable.h"

namespace Common::Game {

class LevelEnd {
public:
    // "Halvek: play is over; the player loses: the enemies shot the player down."
    static void TellPlayOver(const HeroRecord& hero, bool won, std::string_view why);
    // "Final score 3000 of Halvek recorded in the hero's table."
    static void TellFinalScore(const HeroRecord& hero, int score);
};

}  // namespace Common::Game
