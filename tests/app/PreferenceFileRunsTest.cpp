// The preference file as runs of the executable meet it, as users start them from a shell: a save
// keeps the file's owner, group and mode; and what a save could not do, or would do to someone
// else's file, is refused before the first frame with exit 1, saying why.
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

// `mkdir p.txt.tmp; velmora play --autopilot --prefs p.txt` once played the whole round and failed
// every save of it on the folder (exit 3); the run is refused before its first frame, writing nothing.
TEST_F(PreferenceFileRuns, AFolderInPlaceOfTheTemporaryFileIsRefusedBeforeTheFirstFrame) {
    fs::create_directories(folder / "p.txt.tmp");
    const std::vector<std::string> before = Listing();
    std::string out, err;
    const VelmoraProcess::Ending ending =
        VelmoraProcess::Run({.arguments = {"play", "--autopilot", "--prefs", "p.txt"}, .directory = folder}, &out, &err);
    EXPECT_TRUE(ending.exited);
    EXPECT_EQ(ending.code, CommandLine::StartFailed);
    EXPECT_EQ(err,
              "velmora: cannot save the preferences to p.txt: its temporary file p.txt.tmp is a folder, which a save cannot remove\n"
              "velmora: the game could not start.\n");
    EXPECT_EQ(out, "");
    EXPECT_EQ(Listing(), before);
}

// Root's runs keep another user's file theirs: a save gives the new file the old one's owner, group
// and mode before it replaces it, on a file given by --prefs and on the data folder's. A link to the
// file stays a link; a hard link does not follow the file, which is a new one after the save.
TEST_F(PreferenceFileRuns, ASaveByRootKeepsTheFilesOwnerGroupAndMode) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    const std::optional<EngineTest::OtherUser> nobody = EngineTest::Nobody();
    ASSERT_TRUE(nobody) << "no user nobody";
    const std::string text = "VelmoraPreferences 1\ni\tkept\t1\n";
    fs::create_directories(folder / "data" / "velmora");
    struct Case {
        const char* name;
        fs::path file;
        std::vector<std::string> arguments;
        uid_t uid;
        gid_t gid;
        mode_t mode;
    };
    const Case cases[] = {
        {"theirs", folder / "p.txt", {"play", "--frames", "100", "--prefs", "p.txt"}, nobody->uid, nobody->gid, 0600},
        {"root's, their group", folder / "g.txt", {"play", "--frames", "100", "--prefs", "link-to-g.txt"}, 0, nobody->gid, 0660},
        {"the data folder's", folder / "data" / "velmora" / "velmora-preferences.txt", {"play", "--frames", "100"}, nobody->uid,
         nobody->gid, 0640},
    };
    fs::create_symlink("g.txt", folder / "link-to-g.txt");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        { std::ofstream(c.file) << text; }
        ASSERT_EQ(::chown(c.file.c_str(), c.uid, c.gid), 0);
        ASSERT_EQ(::chmod(c.file.c_str(), c.mode), 0);
        const fs::path hardLink = c.file.string() + ".hard";
        fs::create_hard_link(c.file, hardLink);
        std::string out, err;
        const VelmoraProcess::Ending ending = VelmoraProcess::Run(
            {.arguments = c.arguments, .directory = folder, .environment = {{"XDG_DATA_HOME", (folder / "data").string()}}}, &out,
            &err);
        EXPECT_EQ(ending.code, CommandLine::Success) << err;
        struct stat status {};
        ASSERT_EQ(::stat(c.file.c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, c.uid);
        EXPECT_EQ(status.st_gid, c.gid);
        EXPECT_EQ(status.st_mode & 07777, c.mode);
        EXPECT_NE(ReadAll(c.file).find("i\tkept\t1\n"), std::string::npos);
        EXPECT_NE(ReadAll(c.file).find("Quorvex.Velmora.finalscores"), std::string::npos) << "saved by the run";
        EXPECT_FALSE(fs::equivalent(c.file, hardLink)) << "replaced by a new file";
        EXPECT_EQ(ReadAll(hardLink), text);
    }
    EXPECT_TRUE(fs::is_symlink(folder / "link-to-g.txt"));
}

// What a run of another user than root may not do to a file is refused before its first frame,
// saying why, and nothing is written: replace a file that is not theirs (the new one would be
// theirs), or whose group is not one of theirs, or remove a stale temporary file of someone else's in
// a folder where only a file's owner may (a sticky one, as /tmp).
TEST_F(PreferenceFileRuns, ARunOfAnotherUserThatCouldNotKeepTheFileAsItIsIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can make another user's files, and run as another user";
    const std::optional<EngineTest::OtherUser> nobody = EngineTest::Nobody();
    ASSERT_TRUE(nobody) << "no user nobody";
    const std::string text = "VelmoraPreferences 1\ni\tkept\t1\n";
    const auto make = [&](const fs::path& path, uid_t uid, gid_t gid, mode_t mode) {
        { std::ofstream(path) << text; }
        ASSERT_EQ(::chown(path.c_str(), uid, gid), 0);
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
    };
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    make(folder / "roots.txt", 0, 0, 0666);
    make(folder / "group.txt", nobody->uid, 0, 0660);
    fs::create_directories(folder / "sticky");
    ASSERT_EQ(::chmod((folder / "sticky").c_str(), 01777), 0);
    make(folder / "sticky" / "p.txt", nobody->uid, nobody->gid, 0644);
    make(folder / "sticky" / "p.txt.tmp", 0, 0, 0644);
    struct Case {
        std::string prefs;
        std::string why;
    };
    const Case cases[] = {
        {"roots.txt", "the file belongs to root, and a save by nobody would make it nobody's, so it is left as it is"},
        {"group.txt", "the file's group root is not one of nobody's, so a save could not keep it, and the file is left as it is"},
        {"sticky/p.txt",
         "its temporary file sticky/p.txt.tmp could not be removed by a save: it belongs to root, in a folder where only a "
         "file's owner may remove it"},
    };
    const std::vector<std::string> before = Listing();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefs);
        std::string out, err;
        const VelmoraProcess::Ending ending = VelmoraProcess::Run(
            {.arguments = {"play", "--frames", "100", "--prefs", c.prefs}, .directory = folder, .user = nobody}, &out, &err);
        EXPECT_TRUE(ending.exited);
        EXPECT_EQ(ending.code, CommandLine::StartFailed);
        EXPECT_EQ(err, "velmora: cannot save the preferences to " + c.prefs + ": " + c.why + "\nvelmora: the game could not start.\n");
        EXPECT_EQ(out, "");
    }
    EXPECT_EQ(Listing(), before);
}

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
