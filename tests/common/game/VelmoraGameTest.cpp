// The game enumeration's save slots, and the game's active-level record in the first scene.
#include <gtest/gtest.h>

#include "common/game/VelmoraActiveLevel.h"
#include "common/game/VelmoraGame.h"
#include "tests/common/support/GameWorld.h"

namespace {

using Common::Game::VelmoraGame;
using QuorvexVR::Application::Game::Scoring::SaveLocation;

// Checks the mapping from a game to its optional save slot against a table, then runs the
// application through two level loads to see what the active-level record keeps. The mapping needs
// no world, while the record is fetched from the running application, and one reference to it is
// used across both loads.
TEST(VelmoraGame, EachHeroHasItsOwnSaveSlotAndTheHubNone) {
    // The last two rows are no heroes: Total and a value below the enumeration must both give an
    // empty optional, not a slot.
    const std::pair<VelmoraGame, std::optional<SaveLocation>> rows[] = {
        {VelmoraGame::Varnhold, std::nullopt},          {VelmoraGame::Halvek, SaveLocation::Halvek},
        {VelmoraGame::Corvane, SaveLocation::Corvane},  {VelmoraGame::Thalvor, SaveLocation::Thalvor},
        {VelmoraGame::Zephran, SaveLocation::Zephran},  {VelmoraGame::Orthelle, SaveLocation::Orthelle},
        {VelmoraGame::Kestamir, SaveLocation::Kestamir}, {VelmoraGame::Total, std::nullopt},
        {static_cast<VelmoraGame>(-1), std::nullopt},
    };
    for (auto [game, slot] : rows) EXPECT_EQ(Common::Game::HeroSaveLocation(game), slot) << static_cast<int>(game);
    // The slots list the heroes in another order than the games.
    EXPECT_EQ(static_cast<int>(*Common::Game::HeroSaveLocation(VelmoraGame::Halvek)), 2);
    // Thalvor is game 3 but slot 0, so casting a game to a slot would address another hero's save.
    EXPECT_EQ(static_cast<int>(*Common::Game::HeroSaveLocation(VelmoraGame::Thalvor)), 0);
}

class ActiveLevelRecord : public CommonTest::GameWorld {};

TEST_F(ActiveLevelRecord, TheFirstScenesRecordKeepsTheLastResultAcrossLevels) {
    auto& record = app->GetActiveLevel<Common::Game::VelmoraActiveLevel>();
    EXPECT_EQ(record.PreviousGame, VelmoraGame::Varnhold);
    EXPECT_FALSE(record.SimulationWin);
    ASSERT_TRUE(ReachLevel(3));
    EXPECT_EQ(record.Game(), VelmoraGame::Thalvor);
    EXPECT_EQ(record.GameIndex(), 3);
    // Both fields are set away from their starting values, so a record rebuilt or reset by the
    // next load would show.
    record.PreviousGame = VelmoraGame::Thalvor;
    record.SimulationWin = true;
    // Cleared first, because an earlier line with the same text would end the wait below before
    // the new level has begun.
    Engine::Log::Clear();
    app->LoadGame(0, 0);
    ASSERT_TRUE(world.RunUntil([&] { return Engine::Log::Contains("Level begun: Varnhold"); }, 2000));
    // Compares addresses: the load must keep the same object, or the reference held here would no
    // longer be the active record.
    EXPECT_EQ(&app->GetActiveLevel<Common::Game::VelmoraActiveLevel>(), &record);
    EXPECT_EQ(record.Game(), VelmoraGame::Varnhold);
    EXPECT_EQ(record.PreviousGame, VelmoraGame::Thalvor);
    EXPECT_TRUE(record.SimulationWin);
}

}  // namespace
