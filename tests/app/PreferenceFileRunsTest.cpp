// The preference file as runs of the executable meet it, as users start them from a shell: what a
// save could not do, or would do to someone else's file, is refused before the first frame with
// exit 1, saying why.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "tests/app/support/PlayCommand.h"
#include "tests/app/support/VelmoraProcess.h"
#include "tests/engine/support/OtherUser.h"
#include "tests/engine/support/TempPath.h"

namespace {

namespace fs = std::filesystem;
using AppTest::ReadAll;
using AppTest::VelmoraProcess;
using Velmora::App::CommandLine;

class PreferenceFileRuns : public ::testing::Test {
protected:
    void SetUp() override {
        folder = EngineTest::UniqueTempPath("preference-runs");
        fs::create_directories(folder);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }

    // Every entry below the folder, with a file's bytes, a link's target, and owner, group and mode.
    std::vector<std::string> Listing() const {
        std::vector<std::string> entries;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            struct stat status {};
            ::lstat(entry.path().c_str(), &status);
            std::string line = entry.path().string() + " " + std::to_string(status.st_uid) + ":" + std::to_string(status.st_gid) +
                               " " + std::to_string(status.st_mode & 07777);
            if (entry.is_symlink()) line += " -> " + fs::read_symlink(entry.path()).string();
            else if (entry.is_regular_file() && (status.st_mode & 0444) != 0) line += ": " + ReadAll(entry.path());
            entries.push_back(line);
        }
        std::sort(entries.begin(), entries.end());
        return entries;
    }

    fs::path folder;
};

// A file of mode 000 is refused as what it is: neither readable nor writable, for a user other than
// root (for root, who may read it, it is read-only). The rule of exit 3 is for a file the run may
// write but could not read.
TEST_F(PreferenceFileRuns, AFileTheRunMayNeitherReadNorWriteIsRefusedSayingSo) {
    // Root sees it as another user's run does.
    const std::optional<EngineTest::OtherUser> nobody = ::geteuid() == 0 ? EngineTest::Nobody() : std::nullopt;
    ASSERT_TRUE(nobody || ::geteuid() != 0) << "no user nobody";
    const fs::path prefs = folder / "p.txt";
    { std::ofstream(prefs) << "VelmoraPreferences 1\ni\tkept\t1\n"; }
    ASSERT_EQ(::chmod(prefs.c_str(), 0000), 0);
    const std::vector<std::string> before = Listing();
    std::string out, err;
    const VelmoraProcess::Ending ending = VelmoraProcess::Run(
        {.arguments = {"play", "--frames", "100", "--prefs", "p.txt"}, .directory = folder, .user = nobody}, &out, &err);
    EXPECT_EQ(ending.code, CommandLine::StartFailed);
    EXPECT_EQ(err,
              "velmora: cannot save the preferences to p.txt: the file can be neither read nor written, so it is left as it is\n"
              "velmora: the game could not start.\n");
    EXPECT_EQ(out, "");
    if (::geteuid() == 0) {
        const VelmoraProcess::Ending asRoot =
            VelmoraProcess::Run({.arguments = {"play", "--frames", "100", "--prefs", "p.txt"}, .directory = folder}, &out, &err);
        EXPECT_EQ(asRoot.code, CommandLine::StartFailed);
        EXPECT_EQ(err,
                  "velmora: cannot save the preferences to p.txt: the file is read-only, so it is left as it is\n"
                  "velmora: the game could not start.\n");
    }
    EXPECT_EQ(Listing(), before);
}

}  // namespace
