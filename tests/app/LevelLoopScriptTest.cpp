// The example scripts that play the level loop through both menus by pointer dwell, run as a user
// runs them: `velmora play --game 1 --script app/scripts/level-loop-{retry,home}.txt` and `--game 2`
// for `level-loop-next.txt`. Each plays an episode from its briefing to its end-of-level menu and
// makes one of the three choices: the first episode, which a player who does nothing loses, for
// Replay and Home, and the second, the car's race, which such a player wins by lasting to its end,
// for Next (offered only after a win), which brings up the third's briefing.
#include "app/CommandLine.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/app/support/SavedTables.h"
#include "tests/app/support/TranscriptLines.h"
#include "tests/engine/support/TempPath.h"

namespace {

using AppTest::InfoLines;
using AppTest::Line;
using Velmora::App::CommandLine;

struct LoopCase {
    friend void PrintTo(const LoopCase& c, std::ostream* out) { *out << c.script; }
    const char* script;
    const char* frames;
    const char* game;
    const char* hero;
    bool won;
    // The result's voice line: a win that unlocks the hero's suit is a perfect one.
    const char* result;
    // After the first level's menu step lines: what the choice leads to, in order.
    std::vector<std::string> afterChoice;
};

class LevelLoopScript : public ::testing::TestWithParam<LoopCase> {};

// Each step once from where the previous one was found, in this order.
void ExpectInOrder(const std::vector<Line>& lines, const std::vector<std::string>& steps, const std::string& transcript) {
    auto from = lines.begin();
    for (const std::string& step : steps) {
        from = std::find_if(from, lines.end(), [&](const Line& l) { return l.text.rfind(step, 0) == 0; });
        ASSERT_NE(from, lines.end()) << "missing or out of order: " << step << "\n" << transcript;
        ++from;
    }
}

TEST_P(LevelLoopScript, PlaysTheFirstEpisodeThroughBothMenusToItsChoice) {
    const LoopCase& c = GetParam();
    const AppTest::ScriptRun run = AppTest::RunExampleScript(c.script, c.frames, true, c.game);
    ASSERT_EQ(run.code, CommandLine::Success) << run.err << run.out;
    EXPECT_EQ(run.err, "");

    const std::string hero = c.hero;
    std::vector<std::string> steps = {
        "Level begun: Varnhold",
        "Loading game " + std::string(c.game) + " level 0 behind \"LoadGame\".",
        "Briefing shows page " + hero + " Briefing.",
        "Menu \"Briefing\" is in",
        "Menu \"Briefing\" may close",
        "Briefing: Play.",
        "Briefing: the level is in view; the start button is up.",
        "Pause menu opened as the start button.",
        "Briefing: countdown.",
        "Pause menu closed.",
        "Briefing: go.",
        "Level begun: " + hero,
        "Level quit: " + hero,
        "Menu \"EndGame Menu\" transitioning in",
        "start pxkf scoring",
        "Play Unlock",
        "Result audio: " + hero + " " + c.result + ".",
        "Menu \"EndGame Menu\" is in",
        "Menu \"EndGame Menu\" may close",
        "End-of-level menu: " + hero + (c.won ? " won with a score of " : " failed with a score of "),
    };
    steps.insert(steps.end(), c.afterChoice.begin(), c.afterChoice.end());
    ExpectInOrder(InfoLines(run.out), steps, run.out);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, LevelLoopScript,
    ::testing::Values(
        LoopCase{"level-loop-retry.txt", "4320", "1", "Halvek", false, "lose",
                 {"End-of-level menu: Replay chosen.", "Menu \"EndGame Menu\" closing", "Loading game 1 level 0 behind \"LoadGame\".",
                  "Briefing shows page Halvek Briefing.", "Scene unloaded: EndGame", "Briefing: Play.", "Briefing: countdown.",
                  "Briefing: go.", "Level begun: Halvek"}},
        LoopCase{"level-loop-next.txt", "5550", "2", "Corvane", true, "perfect win",
                 {"End-of-level menu: Next chosen.", "Loading game 3 level 0 behind \"LoadGame\".", "Menu \"EndGame Menu\" closing",
                  "Briefing shows page Thalvor Briefing.", "Menu \"Briefing\" may close", "Scene unloaded: EndGame"}},
        LoopCase{"level-loop-home.txt", "3620", "1", "Halvek", false, "lose",
                 {"End-of-level menu: Home chosen.", "Loading game 0 level 0 behind \"LoadGame\".", "Scene unloaded: EndGame",
                  "Level begun: Varnhold"}}),
    [](const auto& info) {
        std::string name = info.param.script;
        name = name.substr(11, name.size() - 15);  // "level-loop-" ... ".txt"
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        return name;
    });

// Passes the transcript straight to a file and kills its own process the moment a given line has
// gone out, as a power cut or a crash would.
class KillAfterLine final : public std::streambuf {
public:
    KillAfterLine(int fd, std::string line) : fd(fd), line(std::move(line)) {}

protected:
    std::streamsize xsputn(const char* text, std::streamsize count) override {
        if (::write(fd, text, static_cast<std::size_t>(count)) != count) ::_exit(2);
        if (std::string_view(text, static_cast<std::size_t>(count)).find(line) != std::string_view::npos) ::raise(SIGKILL);
        return count;
    }
    int overflow(int c) override {
        if (c == traits_type::eof()) return 0;
        const char one = static_cast<char>(c);
        return xsputn(&one, 1) == 1 ? c : traits_type::eof();
    }

private:
    int fd;
    std::string line;
};

// The score reaches the preference file in the frame it is recorded, not when the end-of-level menu
// comes in a few seconds later: a run killed right after the record still has it on disk. The race
// records it and quits in one frame ("Level quit: Corvane"), before its transcript has told play-over
// and then the score line; a kill at either line finds the score in the file.
TEST(LevelLoopScore, ARunKilledRightAfterAScoreIsRecordedHasItInThePreferenceFile) {
    namespace fs = std::filesystem;
    struct Kill {
        const char* afterLine;
        bool scoreTold;
    };
    for (const Kill kill : {Kill{"Level quit: Corvane", false}, Kill{" of Corvane entered the hero's table at place 1.", true}}) {
        SCOPED_TRACE(kill.afterLine);
        const fs::path directory = EngineTest::UniqueTempPath("killed-after-score");
        fs::create_directories(directory);
        const fs::path prefs = directory / "prefs.txt";
        const fs::path transcript = directory / "transcript.txt";
        // The car's race, which the idle script wins, so its score enters the table.
        const std::string script = std::string(VELMORA_APP_SCRIPTS) + "/level-loop-next.txt";
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const int fd = ::open(transcript.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (fd < 0) ::_exit(2);
            KillAfterLine killer(fd, kill.afterLine);
            std::ostream out(&killer), err(&killer);
            const char* argv[] = {"velmora", "play", "--game", "2", "--script", script.c_str(), "--frames", "5550", "--prefs", prefs.c_str()};
            Velmora::App::CommandLine::Run(static_cast<int>(std::size(argv)), argv, out, err);
            ::_exit(3);  // never reached: the line comes first
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;

        std::ifstream in(transcript);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text.find("End-of-level menu"), std::string::npos) << "killed before the menu";
        std::string why;
        const auto tables = AppTest::SavedTables(prefs, why);
        ASSERT_TRUE(tables) << why;
        std::smatch match;
        const bool told = std::regex_search(text, match, std::regex(R"(Final score (\d+) of Corvane entered the hero's table at place 1\.)"));
        ASSERT_EQ(told, kill.scoreTold) << text;
        if (told) EXPECT_EQ(tables->CorvaneScoreData.front(), std::stoi(match[1]));
        else EXPECT_GT(tables->CorvaneScoreData.front(), 0) << text;
        std::error_code ec;
        fs::remove_all(directory, ec);
    }
}

}  // namespace
