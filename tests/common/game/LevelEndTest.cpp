// The two lines that end a level, in the order a transcript tells them whichever comes first: in a
// world that waits for play-over, a score line given before it is held until it, one given after it
// is told at once; a level that ends without play-over lets its held line go and does not leave its
// play-over to the next level; a world that does not wait tells each line as it comes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/game/HeroTable.h"
#include "common/game/LevelEnd.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

using Common::Game::HeroTable;
using Common::Game::LevelEnd;
using Common::Game::VelmoraGame;

enum class Step { PlayOver, Score, NoScore, EndLevel };

const char* const Over = "Corvane: play is over; the player wins: the race's time is up.";
const char* const Entered = "Final score 308100 of Corvane entered the hero's table at place 1.";
const char* const NotEntered = "Final score -2500 of Corvane did not enter the hero's table.";

void Take(Step step) {
    const auto& hero = HeroTable::Get(VelmoraGame::Corvane);
    switch (step) {
        case Step::PlayOver: LevelEnd::TellPlayOver(hero, true, "the race's time is up"); break;
        case Step::Score: LevelEnd::TellFinalScore(hero, 308100, 1); break;
        case Step::NoScore: LevelEnd::TellFinalScore(hero, -2500, std::nullopt); break;
        case Step::EndLevel: LevelEnd::EndLevel(*Engine::World::Current()); break;
    }
}

struct Case {
    const char* what;
    bool waits;
    std::vector<Step> steps;
    // After each step, the lines told so far.
    std::vector<std::vector<std::string>> told;
};

TEST(LevelEnd, TellsPlayOverThenTheScoreLineWhicheverComesFirst) {
    using enum Step;
    const Case cases[] = {
        {"score first: held until play-over", true, {Score, PlayOver}, {{}, {Over, Entered}}},
        {"play-over first: the score at once", true, {PlayOver, NoScore}, {{Over}, {Over, NotEntered}}},
        {"no play-over: let go when the level ends, once",
         true,
         {Score, EndLevel, EndLevel},
         {{}, {Entered}, {Entered}}},
        {"the next level's score waits for its own play-over",
         true,
         {PlayOver, EndLevel, Score, PlayOver},
         {{Over}, {Over}, {Over}, {Over, Over, Entered}}},
        {"a level played again tells its own pair",
         true,
         {Score, PlayOver, EndLevel, NoScore, PlayOver},
         {{}, {Over, Entered}, {Over, Entered}, {Over, Entered}, {Over, Entered, Over, NotEntered}}},
        {"a second score before play-over loses neither", true, {Score, NoScore, PlayOver}, {{}, {Entered}, {Entered, Over, NotEntered}}},
        {"a world that does not wait tells each as it comes", false, {Score, PlayOver}, {{Entered}, {Entered, Over}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Log::Clear();
        Engine::World world;
        if (c.waits) LevelEnd::WaitForPlayOver(world);
        ASSERT_EQ(c.steps.size(), c.told.size());
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            Take(c.steps[i]);
            EXPECT_EQ(Engine::Log::Lines(), c.told[i]) << "after step " << i;
        }
    }
}

// What one world waits for is its own: another, alive beside it, tells its lines as they come.
TEST(LevelEnd, EachWorldKeepsItsOwnAccount) {
    Engine::Log::Clear();
    Engine::World waiting;
    LevelEnd::WaitForPlayOver(waiting);
    Take(Step::Score);
    Engine::World other;
    Take(Step::Score);
    EXPECT_EQ(Engine::Log::Lines(), std::vector<std::string>{Entered});
    waiting.MakeCurrent();
    Take(Step::PlayOver);
    EXPECT_EQ(Engine::Log::Lines(), (std::vector<std::string>{Entered, Over, Entered}));
}

}  // namespace
