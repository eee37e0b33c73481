#pragma once
// The transcript's account of how a level ended, in the same words for every hero: that play is over,
// who won and why, then the final score and whether it entered the hero's table. Each episode's
// transcript tells the first, from what it sees of its level; each episode's score keeper the second,
// where it hands the score to the save records, which is as the level ends, before the transcript has
// seen the end (in that frame or the one after).
//
// So a world whose transcript tells play-over (WaitForPlayOver) holds a level's score line back until
// that level's play-over line has been told, and tells it at once when play-over came first. A level
// that ends with no play-over line (EndLevel: it unloads, the run ends) lets a held line go then, and
// the next level's account starts afresh, so no line is lost or told twice. Anywhere else, a world
// with no transcript, the score line is told as the score keeper gives it.
#include <optional>
#include <string_view>

#include "common/game/HeroTable.h"

namespace Engine {
class World;
}

namespace Common::Game {

class LevelEnd {
public:
    // "Halvek: play is over; the player loses: the enemies shot the player down."
    static void TellPlayOver(const HeroRecord& hero, bool won, std::string_view why);
    // The place the score took in the hero's table (1 the best), none when it took none:
    // "Final score 308100 of Corvane entered the hero's table at place 1."
    // "Final score -2500 of Halvek did not enter the hero's table."
    static void TellFinalScore(const HeroRecord& hero, int score, std::optional<int> place);

    // From now on `world`'s score lines wait for their level's play-over line.
    static void WaitForPlayOver(Engine::World& world);
    // The current level of `world` has ended (or the run has): a score line still held is told now.
    static void EndLevel(Engine::World& world);
};

}  // namespace Common::Game
