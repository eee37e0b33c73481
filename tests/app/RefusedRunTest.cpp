// A run refused before its first frame, started as a user starts it from a shell: it leaves every
// folder as it found it (the user's data folder is not made, nor HOME above it, nor a --record file)
// and prints nothing on stdout, only why on stderr.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/InputFrameText.h"
#include "tests/app/support/PlayCommand.h"
#include "tests/app/support/VelmoraProcess.h"
#include "tests/engine/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using AppTest::ReadAll;
using AppTest::VelmoraProcess;

// Every path under `folder`, a file's with its text.
std::vector<std::string> Listing(const fs::path& folder) {
    std::vector<std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        entries.push_back(entry.path().string() + (entry.is_regular_file() ? ": " + ReadAll(entry.path()) : ""));
    std::sort(entries.begin(), entries.end());
    return entries;
}

void Write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(RefusedRun, MakesNoFolderAndPrintsNothingOnStdout) {
    const EngineTest::TempFolder made("refused");
    const fs::path& folder = made.Path();
    Write(folder / "script.txt", "connect\nhold 0.1\n");
    Write(folder / "bad.txt", "connect\nfly 1 2 3\n");
    // Of the second format, which replays against the player's own preference file.
    Write(folder / "game-9.txt", "# velmora input recording 2\nseed 1\nautopilot no\ngame 9\nlevel none\n" +
                                     Engine::InputFrameText::Write(1, Engine::InputFrame()) + "\n");
    // The preference file each run would use is in a data folder that is not there yet.
    const std::map<std::string, std::optional<std::string>> environments[] = {
        {{"XDG_DATA_HOME", std::nullopt}, {"HOME", (folder / "home").string()}},
        {{"XDG_DATA_HOME", (folder / "data").string()}},
    };
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    const Case cases[] = {
        {{"--script", "missing.txt", "--record", "run.txt"}, "velmora: input script cannot read missing.txt: No such file or directory\n"},
        {{"--script", "bad.txt", "--record", "run.txt"}, "velmora: input script bad.txt: line 2: unknown step 'fly'\n"},
        {{"--replay", "game-9.txt"},
         "velmora: the input recording game-9.txt asks for game 9, but there is no game 9; the games are 0 to 6.\n"},
        {{"--script", "script.txt", "--record", "script.txt"},
         "velmora: --record script.txt is the same file as --script script.txt; it is not overwritten.\n"},
        {{"--record", "missing/run.txt"},
         "velmora: cannot write the input recording missing/run.txt: the folder " + (folder / "missing").string() + " does not exist\n"},
    };
    const std::vector<std::string> before = Listing(folder);
    for (const auto& environment : environments)
        for (const Case& c : cases) {
            SCOPED_TRACE(c.message);
            std::vector<std::string> arguments = {"play", "--frames", "30"};
            arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
            std::string out, err;
            const auto ending = VelmoraProcess::Run({.arguments = arguments, .directory = folder, .environment = environment}, &out, &err);
            EXPECT_TRUE(ending.exited);
            EXPECT_EQ(ending.code, 1);
            EXPECT_EQ(err, c.message + "velmora: the game could not start.\n");
            EXPECT_EQ(out, "");
            EXPECT_EQ(Listing(folder), before);
        }
}

}  // namespace
