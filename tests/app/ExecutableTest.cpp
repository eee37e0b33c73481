// The executable as a shell starts it: relative paths are the working folder's, and what it prints
// and its exit code reach the caller.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/app/support/PlayCommand.h"
#include "tests/app/support/VelmoraProcess.h"
#include "tests/engine/support/TempPath.h"

namespace {

namespace fs = std::filesystem;

TEST(Executable, ARelativePreferenceFileIsTheWorkingFoldersAndTheTranscriptReachesStdout) {
    const fs::path folder = EngineTest::UniqueTempPath("executable");
    fs::create_directories(folder);
    std::string out, err;
    const auto ending = AppTest::VelmoraProcess::Run({.arguments = {"play", "--frames", "2", "--prefs", "prefs.txt"}, .directory = folder},
                                                     &out, &err);
    EXPECT_TRUE(ending.exited);
    EXPECT_EQ(ending.code, 0) << err;
    EXPECT_TRUE(fs::is_regular_file(folder / "prefs.txt"));
    EXPECT_NE(out.find("Scene loaded: ApplicationManager"), std::string::npos) << out;
    std::error_code ec;
    fs::remove_all(folder, ec);
}

}  // namespace
