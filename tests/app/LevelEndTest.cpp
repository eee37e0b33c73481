// How a level's end reads in the transcript, run as a user runs the example scripts, on a preference
// file whose hero's table is set beforehand: "HERO: play is over; ..." and, on the next line, the
// final score with the place it took in the hero's table, or that it took none, as the table in the
// file shows afterwards. A level played again after Replay tells its own two lines.
#include "app/CommandLine.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "common/content/ApplicationScene.h"
#include "engine/core/Log.h"
#include "engine/core/PreferenceStore.h"
#include "framework/save/FinalSaveData.h"
#include "framework/save/SaveXml.h"
#include "tests/app/support/SavedTables.h"
#include "tests/app/support/TranscriptLines.h"
#include "tests/engine/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using QuorvexVR::Application::Game::Scoring::FinalSaveData;
using Velmora::App::CommandLine;

struct Played {
    int code = -1;
    std::string out, err;
};

Played Play(const std::string& script, const char* game, const char* frames, const fs::path& prefs) {
    const std::string path = std::string(VELMORA_APP_SCRIPTS) + "/" + script;
    const char* argv[] = {"velmora", "play", "--game", game, "--script", path.c_str(), "--frames", frames, "--prefs", prefs.c_str()};
    std::ostringstream out, err;
    Engine::Log::Clear();
    Played run;
    run.code = CommandLine::Run(static_cast<int>(std::size(argv)), argv, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

std::vector<int> FinalSaveData::*TableOf(const std::string& hero) {
    return hero == "Corvane" ? &FinalSaveData::CorvaneScoreData : &FinalSaveData::HalvekScoreData;
}

// A preference file holding only the score tables: every hero's five zeros but `hero`'s, `table`.
void WriteTables(const fs::path& prefs, const std::string& hero, const std::vector<int>& table) {
    FinalSaveData data;
    data.FirstLoadSetup();
    data.*TableOf(hero) = table;
    Engine::PreferenceStore store(prefs);
    store.SetString(fmt::format("{0}.{1}.finalscores", Common::Content::ApplicationScene::CompanyName,
                                Common::Content::ApplicationScene::ProductName),
                    QuorvexVR::Application::Game::Scoring::SaveXml::Write(data));
    ASSERT_TRUE(store.Save());
}

// The score line after each of the hero's play-over lines, and whether any score line came elsewhere.
struct Ends {
    std::vector<std::string> afterPlayOver;
    int scoreLines = 0;
};

Ends LevelEnds(const std::string& transcript, const std::string& hero) {
    const std::vector<AppTest::Line> lines = AppTest::InfoLines(transcript);
    Ends ends;
    for (auto line = lines.begin(); line != lines.end(); ++line) {
        if (line->text.starts_with("Final score ")) ++ends.scoreLines;
        if (line->text.starts_with(hero + ": play is over; ") && std::next(line) != lines.end())
            ends.afterPlayOver.push_back(std::next(line)->text);
    }
    return ends;
}

std::string ScoreLine(int score, const std::string& hero, std::optional<int> place) {
    return place ? fmt::format("Final score {0} of {1} entered the hero's table at place {2}.", score, hero, *place)
                 : fmt::format("Final score {0} of {1} did not enter the hero's table.", score, hero);
}

// The table as offsets from the score the level ends with, and the place each level played takes.
struct TableCase {
    const char* what;
    std::vector<int> offsets;
    std::vector<std::optional<int>> places;
};

struct EpisodeCase {
    friend void PrintTo(const EpisodeCase& c, std::ostream* out) { *out << c.script; }
    const char* script;
    const char* game;
    const char* frames;
    const char* hero;
    // On a fresh preference file (five zeros): the place each level played takes.
    std::vector<std::optional<int>> fresh;
    std::vector<TableCase> tables;
};

class LevelEndLines : public ::testing::TestWithParam<EpisodeCase> {
protected:
    const EngineTest::TempFolder made{"level-end"};
    const fs::path& directory = made.Path();
};

TEST_P(LevelEndLines, TellsPlayOverThenTheScoreWithThePlaceItTookInTheHerosTable) {
    const EpisodeCase& c = GetParam();
    const std::string hero = c.hero;
    const fs::path prefs = directory / "prefs.txt";

    // The score the level ends with, from a run on a fresh file; the same whatever the table holds.
    const Played fresh = Play(c.script, c.game, c.frames, prefs);
    ASSERT_EQ(fresh.code, CommandLine::Success) << fresh.err;
    std::smatch match;
    ASSERT_TRUE(std::regex_search(fresh.out, match, std::regex("Final score (-?[0-9]+) of " + hero + " "))) << fresh.out;
    const int score = std::stoi(match[1]);
    const auto expect = [&](const Played& run, const std::vector<std::optional<int>>& places) {
        std::vector<std::string> lines;
        for (const std::optional<int>& place : places) lines.push_back(ScoreLine(score, hero, place));
        const Ends ends = LevelEnds(run.out, hero);
        EXPECT_EQ(ends.afterPlayOver, lines) << run.out;
        EXPECT_EQ(ends.scoreLines, static_cast<int>(places.size())) << "each told once\n" << run.out;
    };
    {
        SCOPED_TRACE("fresh");
        expect(fresh, c.fresh);
    }

    for (const TableCase& table : c.tables) {
        SCOPED_TRACE(table.what);
        std::vector<int> before;
        for (int offset : table.offsets) before.push_back(score + offset);
        fs::remove(prefs);
        WriteTables(prefs, hero, before);
        const Played run = Play(c.script, c.game, c.frames, prefs);
        ASSERT_EQ(run.code, CommandLine::Success) << run.err;
        expect(run, table.places);
        // What the line says is where the score is in the file: inserted at its place, the lowest
        // entry dropped.
        std::vector<int> after = before;
        for (const std::optional<int>& place : table.places)
            if (place) {
                after.insert(after.begin() + (*place - 1), score);
                after.pop_back();
            }
        std::string why;
        const auto tables = AppTest::SavedTables(prefs, why);
        ASSERT_TRUE(tables) << why;
        EXPECT_EQ((*tables).*TableOf(hero), after);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, LevelEndLines,
    ::testing::Values(
        // The race, won by lasting to its end: a score above zero.
        EpisodeCase{"level-loop-next.txt",
                    "2",
                    "5550",
                    "Corvane",
                    {1},
                    {{"below one it equals, at place 4", {2, 1, 0, -1, -2}, {4}},
                     {"below all five", {5, 4, 3, 2, 1}, {std::nullopt}},
                     {"equal to all five", {0, 0, 0, 0, 0}, {std::nullopt}}}},
        // The turret level, lost with nothing done: a score below zero, which a fresh table does
        // not take.
        EpisodeCase{"pause-and-resume.txt",
                    "1",
                    "3400",
                    "Halvek",
                    {std::nullopt},
                    {{"above all five", {-1, -2, -3, -4, -5}, {1}}, {"at place 5", {4, 3, 2, 1, -1}, {5}}}},
        // The turret level lost, then played again by Replay and lost again: each level's own lines,
        // the second score below the first it equals.
        EpisodeCase{"level-loop-retry.txt",
                    "1",
                    "6700",
                    "Halvek",
                    {std::nullopt, std::nullopt},
                    {{"twice, one place lower the second time", {1, 0, -1, -1, -1}, {3, 4}}}}),
    [](const auto& info) {
        std::string name = info.param.script;
        name = name.substr(0, name.size() - 4);
        name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
        return name;
    });

// The race records its score and quits in one frame and tells play-over in the next: a run that ends
// in between still tells the score line, before it says it has ended.
TEST(LevelEndAtTheRunsEnd, ARunEndingBeforePlayOverIsToldStillTellsTheScore) {
    const EngineTest::TempFolder made("level-end-run");
    const fs::path& directory = made.Path();
    const Played whole = Play("level-loop-next.txt", "2", "5550", directory / "whole.txt");
    ASSERT_EQ(whole.code, CommandLine::Success) << whole.err;
    const std::vector<AppTest::Line> lines = AppTest::InfoLines(whole.out);
    const auto quit = std::find_if(lines.begin(), lines.end(), [](const AppTest::Line& l) { return l.text == "Level quit: Corvane"; });
    ASSERT_NE(quit, lines.end()) << whole.out;
    const auto over = std::find_if(quit, lines.end(), [](const AppTest::Line& l) { return l.text.starts_with("Corvane: play is over; "); });
    ASSERT_NE(over, lines.end()) << whole.out;
    ASSERT_GT(over->frame, quit->frame) << "play-over comes a frame after the score is recorded";
    ASSERT_NE(std::next(over), lines.end());
    const std::string score = std::next(over)->text;

    const std::string frames = std::to_string(quit->frame);
    const Played cut = Play("level-loop-next.txt", "2", frames.c_str(), directory / "cut.txt");
    ASSERT_EQ(cut.code, CommandLine::Success) << cut.err;
    const std::vector<AppTest::Line> told = AppTest::InfoLines(cut.out);
    ASSERT_GE(told.size(), 2u);
    EXPECT_EQ(told[told.size() - 2].text, score) << cut.out;
    EXPECT_EQ(told.back().text, "Run ended after " + frames + " frames.");
    EXPECT_EQ(cut.out.find("play is over"), std::string::npos);
}

}  // namespace
