// The executable as a shell starts it: relative paths are the working folder's, and what it prints
// and its exit code reach the caller.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app/support/PlayCommand.h"
#include "tests/app/support/VelmoraProcess.h"
#include "tests/engine/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

TEST(Executable, ARelativePreferenceFileIsTheWorkingFoldersAndTheTranscriptReachesStdout) {
    const EngineTest::TempFolder made("executable");
    const fs::path& folder = made.Path();
    std::string out, err;
    const auto ending = AppTest::VelmoraProcess::Run({.arguments = {"play", "--frames", "2", "--prefs", "prefs.txt"}, .directory = folder},
                                                     &out, &err);
    EXPECT_TRUE(ending.exited);
    EXPECT_EQ(ending.code, 0) << err;
    EXPECT_TRUE(fs::is_regular_file(folder / "prefs.txt"));
    EXPECT_NE(out.find("Scene loaded: ApplicationManager"), std::string::npos) << out;
}

// What velmora says on stderr quotes its arguments and lines of its files: a byte of those that is
// not printable text reaches the terminal as an escape, never as the control it would be.
TEST(Executable, BytesOfAMessageThatAreNotPrintableTextShowAsEscapes) {
    const EngineTest::TempFolder made("escapes");
    const fs::path& folder = made.Path();
    std::ofstream(folder / "nul.txt", std::ios::binary) << std::string("connect\na\0b\xff\n", 13);
    std::ofstream(folder / "clear.txt", std::ios::binary) << "\x1b[2Jwipe 1\n";
    std::ofstream(folder / "accented.txt", std::ios::binary) << "caf\xc3\xa9\tconnect\n";
    struct Case {
        std::vector<std::string> arguments;
        std::string err;
    };
    const std::string start = "velmora: the game could not start.\n";
    const Case cases[] = {
        {{"play", "--script", "nul.txt"}, "velmora: input script nul.txt: line 2: unknown step 'a\\x00b\\xFF'\n" + start},
        {{"play", "--script", "clear.txt"}, "velmora: input script clear.txt: line 1: unknown step '\\x1B[2Jwipe'\n" + start},
        {{"play", "--script", "accented.txt"}, "velmora: input script accented.txt: line 1: unknown step 'caf\xc3\xa9'\n" + start},
        {{"play", "--script", "\x1b]0;owned\a.txt"},
         "velmora: input script cannot read \\x1B]0;owned\\x07.txt: No such file or directory\n" + start},
    };
    for (const Case& c : cases) {
        std::string err;
        const auto ending = AppTest::VelmoraProcess::Run(
            {.arguments = c.arguments, .directory = folder, .environment = {{"XDG_DATA_HOME", (folder / "data").string()}}}, nullptr,
            &err);
        EXPECT_TRUE(ending.exited);
        EXPECT_EQ(ending.code, 1) << c.arguments[2];
        EXPECT_EQ(err, c.err);
    }
}

}  // namespace
