// `velmora play --autopilot` on the game as it is, run through the command line as a user runs it:
// the game's hub, briefings and scoring screen and the six episodes' own levels. The round plays
// every episode from the hub and back, exits 0, leaves each episode's score in the preference file,
// and its recording replays to the same transcript without being told the seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "framework/save/FinalSaveData.h"
#include "tests/app/support/SavedTables.h"
#include "tests/app/support/TranscriptLines.h"
#include "tests/engine/support/TempPath.h"

namespace {

namespace fs = std::filesystem;
using QuorvexVR::Application::Game::Scoring::FinalSaveData;
using Velmora::App::CommandLine;

// Enters the arena by Next from the end-of-level menu, while that menu's scene is still loaded.
constexpr const char* Seed = "3";

struct Outcome {
    int code = -1;
    std::string out;
    std::string err;
};

Outcome Play(std::vector<std::string> args) {
    args.insert(args.begin(), {"velmora", "play"});
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    std::ostringstream out, err;
    Engine::Log::Clear();
    Outcome run;
    run.code = CommandLine::Run(static_cast<int>(argv.size()), argv.data(), out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

int Count(const std::vector<AppTest::Line>& lines, const std::string& text) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const AppTest::Line& l) { return l.text == text; }));
}

// The first line where two transcripts part, for a failure message of readable size.
std::string FirstDifference(const std::string& recorded, const std::string& replayed) {
    std::istringstream a(recorded), b(replayed);
    std::string lineA, lineB;
    for (int n = 1;; ++n) {
        const bool moreA = static_cast<bool>(std::getline(a, lineA));
        const bool moreB = static_cast<bool>(std::getline(b, lineB));
        if (!moreA && !moreB) return "the same";
        if (!moreA || !moreB || lineA != lineB)
            return "line " + std::to_string(n) + ": recorded \"" + (moreA ? lineA : "<end>") + "\", replayed \"" +
                   (moreB ? lineB : "<end>") + "\"";
    }
}

TEST(AutopilotGameRound, PlaysEveryEpisodeFromTheHubAndBackSavesEachScoreAndReplaysFromItsRecording) {
    const fs::path directory = EngineTest::UniqueTempPath("game-round");
    fs::create_directories(directory);
    const fs::path recording = directory / "round.txt";
    const Outcome round =
        Play({"--autopilot", "--seed", Seed, "--prefs", (directory / "round-prefs.txt").string(), "--record", recording.string()});
    ASSERT_EQ(round.code, CommandLine::Success) << round.err;
    EXPECT_EQ(round.err, "velmora: the autopilot played 6 episodes and is back in Varnhold.\n");
    const std::vector<AppTest::Line> lines = AppTest::InfoLines(round.out);

    // Each episode begun once and ended on its scoring screen; the arena is its own level, with its
    // score log, not the bare one.
    static const std::regex ended(R"(^End-of-level menu: (\w+) (won|failed) with a score of (-?\d+); .*)");
    std::map<std::string, int> scores;
    for (const AppTest::Line& line : lines) {
        std::smatch match;
        if (std::regex_match(line.text, match, ended)) scores[match[1]] = std::stoi(match[3]);
    }
    for (const char* hero : {"Halvek", "Corvane", "Thalvor", "Zephran", "Orthelle", "Kestamir"}) {
        EXPECT_EQ(Count(lines, std::string("Level begun: ") + hero), 1) << hero;
        EXPECT_EQ(scores.count(hero), 1u) << hero;
    }
    EXPECT_EQ(scores.size(), 6u);
    // Each level says, in the same words for every hero, how it ended and why, then its final score,
    // as its end-of-level menu shows it, and where the score went in the hero's table (each table
    // started at five zeros, so a score above zero takes the first place and any other none).
    static const std::regex over(R"(^(\w+): play is over; the player (wins|loses): [^;]+\.$)");
    std::map<std::string, std::vector<std::string>> endings;
    std::map<std::string, std::vector<std::string>> finals;
    for (auto line = lines.begin(); line != lines.end(); ++line) {
        std::smatch match;
        if (!std::regex_match(line->text, match, over)) continue;
        endings[match[1]].push_back(match[2]);
        if (std::next(line) != lines.end()) finals[match[1]].push_back(std::next(line)->text);
    }
    for (const auto& [hero, score] : scores) {
        const std::string menuWon = "End-of-level menu: " + hero + " won ";
        const bool won = std::find_if(lines.begin(), lines.end(), [&](const AppTest::Line& l) {
                             return l.text.starts_with(menuWon);
                         }) != lines.end();
        EXPECT_EQ(endings[hero], std::vector<std::string>{won ? "wins" : "loses"}) << hero;
        const std::string final = fmt::format("Final score {0} of {1} {2}", score, hero,
                                              score > 0 ? "entered the hero's table at place 1." : "did not enter the hero's table.");
        EXPECT_EQ(finals[hero], std::vector<std::string>{final}) << hero << ": the line after play-over";
        EXPECT_EQ(Count(lines, final), 1) << hero;
    }
    EXPECT_EQ(Count(lines, "***** BEGINNING SCORE LOG *****"), 1);
    EXPECT_EQ(Count(lines, "Level quit: Orthelle"), 1);
    // The car's race, driven by its own player to its end.
    EXPECT_EQ(Count(lines, "Corvane: the race begins."), 1);
    EXPECT_EQ(Count(lines, "Corvane: play is over; the player wins: the race's time is up with the player's car still driving."), 1);
    // Arrived by Next, so the level came up while the scoring screen was still loaded.
    const auto next = std::find_if(lines.begin(), lines.end(), [](const AppTest::Line& l) { return l.text == "Loading game 5 level 0 behind \"LoadGame\"."; });
    ASSERT_NE(next, lines.end());
    ASSERT_NE(next, lines.begin());
    EXPECT_EQ(std::prev(next)->text, "End-of-level menu: Next chosen.");
    // Back in the hub at the end.
    std::string lastBegun;
    for (const AppTest::Line& line : lines)
        if (line.text.starts_with("Level begun: ")) lastBegun = line.text;
    EXPECT_EQ(lastBegun, "Level begun: Varnhold");

    // Every score is in its hero's table in the file the next run reads; the tables started at five
    // zeros, so one that does not beat zero (a lost arena match scores below it) leaves its table so.
    std::string why;
    const auto tables = AppTest::SavedTables(directory / "round-prefs.txt", why);
    ASSERT_TRUE(tables) << why;
    const std::map<std::string, const std::vector<int>*> table = {
        {"Halvek", &tables->HalvekScoreData},     {"Corvane", &tables->CorvaneScoreData},
        {"Thalvor", &tables->ThalvorScoreData},   {"Zephran", &tables->ZephranScoreData},
        {"Orthelle", &tables->OrthelleScoreData}, {"Kestamir", &tables->KestamirScoreData}};
    for (const auto& [hero, score] : scores) {
        std::vector<int> expected(FinalSaveData::TableLength, 0);
        expected.front() = std::max(score, 0);
        EXPECT_EQ(*table.at(hero), expected) << hero << " scored " << score;
    }

    // The recording, replayed on a fresh preference file with no other option, prints the same: it
    // holds the seed.
    const Outcome replay = Play({"--replay", recording.string(), "--prefs", (directory / "replay-prefs.txt").string()});
    EXPECT_EQ(replay.code, CommandLine::Success) << replay.err;
    EXPECT_EQ(replay.err, "");
    EXPECT_TRUE(replay.out == round.out) << FirstDifference(round.out, replay.out);
    std::error_code ec;
    fs::remove_all(directory, ec);
}

// Sent to a game after boot, the autopilot plays it from its briefing first (the hub's own load is
// game 0: it comes up again), then logs in at the hub it comes back to, as at boot, and plays the rest
// of the round from there.
TEST(AutopilotGameRound, SentToAGameAfterBootItPlaysThatFirstThenTheRestFromTheHub) {
    const fs::path directory = EngineTest::UniqueTempPath("game-first");
    fs::create_directories(directory);
    const char* heroes[] = {"Varnhold", "Halvek", "Corvane", "Thalvor", "Zephran", "Orthelle", "Kestamir"};
    for (int game = 0; game <= 6; ++game) {
        SCOPED_TRACE(heroes[game]);
        const std::string prefs = (directory / ("prefs-" + std::to_string(game))).string();
        const Outcome round = Play({"--autopilot", "--game", std::to_string(game), "--prefs", prefs});
        EXPECT_EQ(round.code, CommandLine::Success) << round.err;
        EXPECT_EQ(round.err, "velmora: the autopilot played 6 episodes and is back in Varnhold.\n");
        const std::vector<AppTest::Line> lines = AppTest::InfoLines(round.out);
        std::vector<std::string> begun;
        for (const AppTest::Line& line : lines)
            if (line.text.starts_with("Level begun: ")) begun.push_back(line.text.substr(13));
        ASSERT_GE(begun.size(), 2u);
        EXPECT_EQ(begun[0], "Varnhold");
        EXPECT_EQ(begun[1], heroes[game]);
        EXPECT_EQ(Count(lines, "Varnhold: logged in."), 1);
        // Whichever way it was reached, the hub shows its intro until the player has logged in.
        const auto login = std::find_if(lines.begin(), lines.end(), [](const AppTest::Line& l) { return l.text == "Varnhold: logged in."; });
        ASSERT_NE(login, lines.end());
        EXPECT_TRUE(std::find_if(login, lines.end(), [](const AppTest::Line& l) { return l.text == "Varnhold: intro shown."; }) == lines.end());
    }
    std::error_code ec;
    fs::remove_all(directory, ec);
}

// Seeds whose arena match once stood still until the autopilot gave up: 126 flung an enemy through
// the floor, where it fell for ever; 132 knocked an enemy back as it stood up, and it stood there for
// good. Neither wave could be cleared.
TEST(AutopilotGameRound, SeedsWhoseArenaOnceStoodStillFinishTheRound) {
    const fs::path directory = EngineTest::UniqueTempPath("stalled-seeds");
    fs::create_directories(directory);
    for (const char* seed : {"126", "132"}) {
        SCOPED_TRACE(seed);
        const Outcome round = Play({"--autopilot", "--quiet", "--seed", seed, "--prefs", (directory / seed).string()});
        EXPECT_EQ(round.code, CommandLine::Success) << round.out.substr(0, 3000);
        // Quiet, a round that went through says nothing at all.
        EXPECT_EQ(round.err, "");
        EXPECT_EQ(round.out, "");
    }
    std::error_code ec;
    fs::remove_all(directory, ec);
}

}  // namespace
