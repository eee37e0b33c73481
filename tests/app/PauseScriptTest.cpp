// The example script that pauses a level through the pause menu and resumes it through the menu's
// countdown, run as a user runs it: `velmora play --game 1 --script app/scripts/pause-and-resume.txt`.
#include "app/CommandLine.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/app/support/TranscriptLines.h"

namespace {

namespace fs = std::filesystem;
using Velmora::App::CommandLine;

using AppTest::InfoLines;
using AppTest::Line;

TEST(PauseScript, PausesALevelThroughThePauseMenuAndResumesItThroughTheCountdown) {
    const AppTest::ScriptRun run = AppTest::RunExampleScript("pause-and-resume.txt", "3400");
    ASSERT_EQ(run.code, CommandLine::Success) << run.err << run.out;
    EXPECT_EQ(run.err, "");
    const std::string& transcript = run.out;

    // The level's steps, in this order and each once once it has begun (the briefing's start button
    // paused and resumed the game before).
    const std::vector<Line> all = InfoLines(transcript);
    const auto begun = std::find_if(all.begin(), all.end(), [](const Line& l) { return l.text == "Level begun: Halvek"; });
    const std::vector<Line> lines(begun, all.end());
    const std::string steps[] = {
        "Level begun: Halvek",       "Game paused.",  "Pause menu opened.", "Resume countdown started.",
        "Game resumed.",             "Pause menu closed.", "Level quit: Halvek",
    };
    std::vector<int> frames;
    auto from = lines.begin();
    for (const std::string& step : steps) {
        SCOPED_TRACE(step);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.text == step; }), 1) << transcript;
        from = std::find_if(from, lines.end(), [&](const Line& l) { return l.text == step; });
        ASSERT_NE(from, lines.end()) << transcript;
        frames.push_back(from->frame);
    }
    // Paused for the second between the presses and the countdown's three seconds; the level's play
    // does not run meanwhile: unpaused, its enemies bring the idle player down and it quits 2396
    // frames after it begins, and paused it quits that much later.
    const int countDownFrames = frames[4] - frames[3];
    EXPECT_GE(countDownFrames, 179);
    EXPECT_LE(countDownFrames, 182);
    EXPECT_GE(frames[3] - frames[2], 55);
    constexpr int UnpausedPlayFrames = 2396;
    EXPECT_GE(frames[6] - frames[0], UnpausedPlayFrames + countDownFrames);
}

}  // namespace
