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

namespace {

namespace fs = std::filesystem;
using Velmora::App::CommandLine;

struct Line {
    int frame = 0;
    std::string text;
};

// The transcript's info lines: "[frame] info    text".
std::vector<Line> InfoLines(const std::string& transcript) {
    static const std::regex format(R"(^\[\s*(\d+)\] info\s+(.*)$)");
    std::vector<Line> lines;
    std::istringstream in(transcript);
    std::string line;
    std::smatch match;
    while (std::getline(in, line))
        if (std::regex_match(line, match, format)) lines.push_back({std::stoi(match[1]), match[2]});
    return lines;
}

TEST(PauseScript, PausesALevelThroughThePauseMenuAndResumesItThroughTheCountdown) {
    const fs::path directory = fs::temp_directory_path() / ("velmora-pause-script-" + std::to_string(::getpid()));
    fs::remove_all(directory);
    fs::create_directories(directory);
    const std::string script = std::string(VELMORA_APP_SCRIPTS) + "/pause-and-resume.txt";
    const std::string prefs = (directory / "prefs.txt").string();
    const char* argv[] = {"velmora", "play", "--game", "1", "--script", script.c_str(), "--frames", "1200", "--prefs", prefs.c_str()};
    std::ostringstream out, err;
    Engine::Log::Clear();
    const int code = CommandLine::Run(static_cast<int>(std::size(argv)), argv, out, err);
    fs::remove_all(directory);
    ASSERT_EQ(code, CommandLine::Success) << err.str() << out.str();
    EXPECT_EQ(err.str(), "");

    // The level's steps, in this order and each once once it has begun (the briefing's start button
    // paused and resumed the game before).
    const std::vector<Line> all = InfoLines(out.str());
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
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [&](const Line& l) { return l.text == step; }), 1) << out.str();
        from = std::find_if(from, lines.end(), [&](const Line& l) { return l.text == step; });
        ASSERT_NE(from, lines.end()) << out.str();
        frames.push_back(from->frame);
    }
    // Paused for the second between the presses and the countdown's three seconds; the level's
    // three seconds of play do not run meanwhile, so it ends well after it would have unpaused.
    const int countDownFrames = frames[4] - frames[3];
    EXPECT_GE(countDownFrames, 179);
    EXPECT_LE(countDownFrames, 182);
    EXPECT_GE(frames[3] - frames[2], 55);
    EXPECT_GT(frames[6] - frames[0], 3 * 60 + countDownFrames);
}

}  // namespace
