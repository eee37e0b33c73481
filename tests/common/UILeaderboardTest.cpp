// The hero's table on the end screen: the five best scores and the unlock threshold, the row of the
// score just played highlighted, and the suit unlock played, completed and saved once; and a table
// outside a hero level shows the slot its scene names.
#include <gtest/gtest.h>

#include <vector>

#include "framework/save/Preference.h"
#include "tests/common/support/EndGameWorld.h"

namespace {

using CommonTest::Score;
using CommonTest::VelmoraGame;
using CommonTest::VelmoraScore;

using Scoring = QuorvexVR::Application::Game::Scoring::SaveLocation;

// Checks the score table on the end screen by playing a level in a full game world and reading the
// result back from the scene's objects. Seed fills a hero's slot before EndLevel brings the screen
// up, and Rows, Highlights and BlackRows then read the texts, the marker objects and the text
// colours. The reads come after a wait for a logged line, since the table is filled over several
// frames. The unlock test plays the same hero twice in one world to compare the first end screen
// with the next. The last test wires a table by hand in the hub.
class UILeaderboardTest : public CommonTest::EndGameWorld {
protected:
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        // The scene's row objects are numbered from 1, while scoreText on the board counts from 0.
        for (int row = 1; row <= 5; ++row) rows.push_back(Text("Canvas/Leaderboard/Score " + std::to_string(row)));
        return rows;
    }
    std::vector<bool> Highlights() {
        std::vector<bool> lit;
        for (int row = 1; row <= 5; ++row) lit.push_back(MenuObject("Canvas/Leaderboard/Highlight " + std::to_string(row))->ActiveSelf());
        return lit;
    }
    std::vector<bool> BlackRows() {
        std::vector<bool> black;
        // The text turns black only on the highlighted row, so this result must match Highlights.
        for (auto& text : Board()->scoreText) black.push_back(text->color == Engine::Color::Black());
        return black;
    }
    void Seed(VelmoraGame game, const std::vector<int>& scores) {
        // Goes through the same saving call for each score, so the slot holds a ranked table
        // rather than the raw list.
        for (int score : scores) Save().CheckToSaveScore(Slot(game), score);
    }
};

struct HighlightCase {
    friend void PrintTo(const HighlightCase& c, std::ostream* out) { *out << c.name; }
    const char* name;
    std::vector<int> earlier;
    std::optional<int> final;  // none: the level left no record
    std::vector<std::string> rows;
    // Expected both for the highlight objects and for the black texts.
    std::vector<bool> lit;
};

class UILeaderboardHighlights : public UILeaderboardTest, public ::testing::WithParamInterface<HighlightCase> {};

TEST_P(UILeaderboardHighlights, TheFirstRowEqualToTheLastScoreIsHighlighted) {
    const HighlightCase& c = GetParam();
    ASSERT_TRUE(ReachLevel(static_cast<int>(VelmoraGame::Halvek)));
    Seed(VelmoraGame::Halvek, c.earlier);
    std::optional<VelmoraScore> score;
    // With the other parts at 0 the final score is the given number, which is why 1200 appears
    // unchanged in the expected rows. An empty score stands for a level that recorded nothing.
    if (c.final) score = Score(true, *c.final, 0, 0, 0);
    EndLevel(score);
    ASSERT_TRUE(world.RunUntil([&] { return Engine::Log::Contains(MayClose); }, 2000));
    EXPECT_EQ(Rows(), c.rows);
    EXPECT_EQ(Highlights(), c.lit);
    EXPECT_EQ(BlackRows(), c.lit);
    EXPECT_EQ(Text("Canvas/Leaderboard/Unlock Threshold"), "10000");
}

// In the first case 1200 joins 1500, 1200 and 800, so rows 2 and 3 are equal and only row 2
// lights. In the second, 500 is below the lowest kept score of 1000, so it never enters the table
// and no row matches it.
INSTANTIATE_TEST_SUITE_P(
    EndGame, UILeaderboardHighlights,
    ::testing::Values(
        HighlightCase{"EqualScoresLightTheFirstOnly", {1500, 1200, 800}, 1200,
                      {"1500", "1200", "1200", "800", "0"}, {false, true, false, false, false}},
        HighlightCase{"AScoreOutsideTheTableLightsNothing", {5000, 4000, 3000, 2000, 1000}, 500,
                      {"5000", "4000", "3000", "2000", "1000"}, {false, false, false, false, false}},
        // No record reads as a score of 0, which the first empty row matches.
        HighlightCase{"NoRecordCountsAsZero", {700}, std::nullopt, {"700", "0", "0", "0", "0"}, {false, true, false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UILeaderboardTest, TheUnlockPlaysOnlyOnTheScreenThatCompletesItAndIsSavedAtOnce) {
    int unlockedEvents = 0, tallyEvents = 0;
    // Each end screen has a board of its own, so this is called once per screen, after EndLevel
    // and before the unlock step, or the events would be missed.
    auto listen = [&] {
        ASSERT_TRUE(world.RunUntil([&] { return Board() != nullptr; }, 200));
        Board()->suitUnockedEvent.AddListener([&] { ++unlockedEvents; });
        Board()->afterScoreTallyEvent.AddListener([&] { ++tallyEvents; });
    };
    const std::string suitKey = QuorvexVR::Application::Preferences::Preference::KeyFor("suitdata");

    // Above the Halvek threshold of 10000: the suit is due.
    ASSERT_TRUE(ReachLevel(static_cast<int>(VelmoraGame::Halvek)));
    EndLevel(Score(true, 12000, 0, 0, 0));
    listen();
    Engine::GameObject* suit = MenuObject("Canvas/Leaderboard/Suit Unlock");
    EXPECT_TRUE(suit->ActiveSelf());  // still locked when the screen came up
    // The object is shown from the start but its animation waits for the unlock step.
    EXPECT_FALSE(suit->GetComponent<Engine::Animator>()->Enabled());
    ASSERT_TRUE(world.RunUntil([&] { return Engine::Log::Contains("Play Unlock"); }, 2000));
    EXPECT_TRUE(Board()->SuitUnlocked);
    EXPECT_TRUE(suit->GetComponent<Engine::Animator>()->Enabled());
    EXPECT_EQ(unlockedEvents, 1);
    EXPECT_EQ(tallyEvents, 0);
    // Read before the menu may close, which shows that the unlock is stored without waiting for
    // the player to leave.
    EXPECT_TRUE(Save().ReturnSuitStatus(Slot(VelmoraGame::Halvek)));
    const std::string stored = world.GetPreferences().GetString(suitKey);
    EXPECT_NE(stored.find("<HalvekUnlockStatus><UnlockComplete>true</UnlockComplete><DoUnlock>true</DoUnlock>"),
              std::string::npos)
        << stored;

    // The hero's next end screen: the unlock object is gone and the tally event fires instead.
    ASSERT_TRUE(world.RunUntil([&] { return Engine::Log::Contains(MayClose); }, 2000));
    // The line was already logged for the first play, so the count taken before the click tells
    // the new start from the old one.
    const std::size_t begun = Engine::Log::Count("Level begun: Halvek");
    ASSERT_TRUE(Click(Menu()->replayButton.Get()));
    ASSERT_TRUE(ReachAgain(VelmoraGame::Halvek, begun));
    unlockedEvents = tallyEvents = 0;
    EndLevel(Score(true, 13000, 0, 0, 0));
    listen();
    EXPECT_FALSE(MenuObject("Canvas/Leaderboard/Suit Unlock")->ActiveSelf());
    // The step is logged on this screen too, although nothing is unlocked, so the second line
    // marks the moment when the tally event must have fired.
    ASSERT_TRUE(world.RunUntil([&] { return Engine::Log::Count("Play Unlock") >= 2; }, 2000));
    EXPECT_FALSE(Board()->SuitUnlocked);
    EXPECT_EQ(unlockedEvents, 0);
    EXPECT_EQ(tallyEvents, 1);
    for (const std::string& line : Engine::Log::Lines(Engine::LogLevel::Error)) ADD_FAILURE() << line;
}

TEST_F(UILeaderboardTest, OutsideAHeroLevelTheTableIsTheSlotItsSceneNames) {
    ASSERT_TRUE(ReachLevel(0));
    Seed(VelmoraGame::Kestamir, {900, 400});
    // Another hero's score, which would show up in the rows if the table read the wrong slot.
    Seed(VelmoraGame::Thalvor, {50});
    Engine::GameObject& object = world.CreateGameObject("Hub Table");
    // Kept inactive until the texts and the slot are set. The rows are read right after activation
    // with no world step between, so the table has to fill itself while it is being activated.
    object.SetActive(false);
    auto& board = object.AddComponent<UILeaderboard>();
    for (std::size_t row = 0; row < UILeaderboard::Rows; ++row)
        board.scoreText[row].Reset(&object.CreateChild("Row " + std::to_string(row)).AddComponent<Engine::Text>());
    board.suitUnlockThreshold.Reset(&object.CreateChild("Threshold").AddComponent<Engine::Text>());
    board.saveLocation = Slot(VelmoraGame::Kestamir);
    object.SetActive(true);
    EXPECT_EQ(board.scoreText[0]->text, "900");
    EXPECT_EQ(board.scoreText[1]->text, "400");
    EXPECT_EQ(board.scoreText[2]->text, "0");
    EXPECT_EQ(board.suitUnlockThreshold->text, "11000");
}

}  // namespace
