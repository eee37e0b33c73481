// The example scripts that play the level loop through both menus by pointer dwell, run as a user
// runs them: `velmora play --game 1 --script app/scripts/level-loop-{retry,next,home}.txt`. Each plays
// the first episode from its briefing to its end-of-level menu and makes one of the three choices.
#include "app/CommandLine.h"

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/app/support/TranscriptLines.h"

namespace {

using AppTest::InfoLines;
using AppTest::Line;
using Velmora::App::CommandLine;

struct LoopCase {
    friend void PrintTo(const LoopCase& c, std::ostream* out) { *out << c.script; }
    const char* script;
    const char* frames;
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
    const AppTest::ScriptRun run = AppTest::RunExampleScript(c.script, c.frames);
    ASSERT_EQ(run.code, CommandLine::Success) << run.err << run.out;
    EXPECT_EQ(run.err, "");

    std::vector<std::string> steps = {
        "Level begun: Varnhold",
        "Loading game 1 level 0 behind \"LoadGame\".",
        "Briefing shows page Halvek Briefing.",
        "Menu \"Briefing\" is in",
        "Menu \"Briefing\" may close",
        "Briefing: Play.",
        "Briefing: the level is in view; the start button is up.",
        "Pause menu opened as the start button.",
        "Briefing: countdown.",
        "Pause menu closed.",
        "Briefing: go.",
        "Level begun: Halvek",
        "Level quit: Halvek",
        "Menu \"EndGame Menu\" transitioning in",
        "start pxkf scoring",
        "Play Unlock",
        "Result audio: Halvek win.",
        "Menu \"EndGame Menu\" is in",
        "Menu \"EndGame Menu\" may close",
        "End-of-level menu: Halvek won with a score of ",
    };
    steps.insert(steps.end(), c.afterChoice.begin(), c.afterChoice.end());
    ExpectInOrder(InfoLines(run.out), steps, run.out);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, LevelLoopScript,
    ::testing::Values(
        LoopCase{"level-loop-retry.txt", "2100",
                 {"End-of-level menu: Replay chosen.", "Menu \"EndGame Menu\" closing", "Loading game 1 level 0 behind \"LoadGame\".",
                  "Briefing shows page Halvek Briefing.", "Scene unloaded: EndGame", "Briefing: Play.", "Briefing: countdown.",
                  "Briefing: go.", "Level begun: Halvek"}},
        LoopCase{"level-loop-next.txt", "1800",
                 {"End-of-level menu: Next chosen.", "Loading game 2 level 0 behind \"LoadGame\".", "Menu \"EndGame Menu\" closing",
                  "Briefing shows page Corvane Briefing.", "Scene unloaded: EndGame", "Briefing: Play.", "Briefing: countdown.",
                  "Briefing: go.", "Level begun: Corvane"}},
        LoopCase{"level-loop-home.txt", "1400",
                 {"End-of-level menu: Home chosen.", "Loading game 0 level 0 behind \"LoadGame\".", "Scene unloaded: EndGame",
                  "Level begun: Varnhold"}}),
    [](const auto& info) {
        std::string name = info.param.script;
        name = name.substr(11, name.size() - 15);  // "level-loop-" ... ".txt"
        name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        return name;
    });

}  // namespace
