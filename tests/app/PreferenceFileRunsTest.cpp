// The preference file as runs of the executable share it, as users start them from a shell: one run
// at a time plays on a file, by whatever name it is given; a save keeps the file's owner, group and
// mode; and what a save could not do, or would do to someone else's file, is refused before the first
// frame with exit 1, saying why.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "tests/app/support/PlayCommand.h"
#include "tests/app/support/VelmoraProcess.h"
#include "tests/engine/support/OtherUser.h"
#include "tests/engine/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using AppTest::ReadAll;
using AppTest::VelmoraProcess;
using Velmora::App::CommandLine;

class PreferenceFileRuns : public ::testing::Test {
protected:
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

    // Until a process holds an exclusive flock on `lockFile` (the system's table of locks says so
    // without taking one, which would turn the run away), or `limit` passes.
    static bool WaitUntilLocked(const fs::path& lockFile, std::chrono::seconds limit = std::chrono::seconds(120)) {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            struct stat status {};
            if (::stat(lockFile.c_str(), &status) == 0) {
                // "1: FLOCK  ADVISORY  WRITE 4242 fe:00:10953428 0 EOF"
                std::istringstream locks(ReadAll("/proc/locks"));
                std::string line;
                while (std::getline(locks, line)) {
                    std::istringstream fields(line);
                    std::string number, kind, advisory, access, pid, where;
                    fields >> number >> kind >> advisory >> access >> pid >> where;
                    if (kind == "FLOCK" && access == "WRITE" && where.ends_with(":" + std::to_string(status.st_ino))) return true;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    const EngineTest::TempFolder made{"preference-runs"};
    const fs::path& folder = made.Path();
};

const std::string RaceScript = std::string(VELMORA_APP_SCRIPTS) + "/level-loop-next.txt";

// Two runs on one file once lost what the one that ended first had saved. Now the second is refused
// before its first frame, by whichever name it reaches the file (the same relative one, another from
// another folder, a link, the default path of a data folder whose file is a link to it), printing
// nothing on stdout and writing nothing; the first plays on. Killed, it leaves its file as its last
// save left it and no lock behind: the next run plays.
TEST_F(PreferenceFileRuns, ASecondRunOnTheFileByAnyNameIsRefusedWhileTheFirstPlays) {
    const fs::path prefs = folder / "p.txt";
    std::string out, err;
    const VelmoraProcess::Ending race = VelmoraProcess::Run(
        {.arguments = {"play", "--game", "2", "--script", RaceScript, "--frames", "5550", "--prefs", "p.txt", "--quiet"},
         .directory = folder},
        &out, &err);
    ASSERT_EQ(race.code, CommandLine::Success) << err;
    const std::string saved = ReadAll(prefs);
    ASSERT_NE(saved.find("<CorvaneScoreData><Score>308100</Score>"), std::string::npos) << saved;
    ASSERT_NE(saved.find("<CorvaneUnlockStatus><UnlockComplete>true</UnlockComplete>"), std::string::npos) << saved;

    fs::create_directories(folder / "elsewhere");
    fs::create_symlink("p.txt", folder / "link.txt");
    fs::create_directories(folder / "data" / "velmora");
    const fs::path players = folder / "data" / "velmora" / "velmora-preferences.txt";
    fs::create_symlink("../../p.txt", players);

    // Idle in the hub for longer than the test takes.
    VelmoraProcess first({.arguments = {"play", "--frames", "100000000", "--prefs", "p.txt", "--quiet"}, .directory = folder});
    ASSERT_TRUE(first.Started());
    ASSERT_TRUE(WaitUntilLocked(folder / "p.txt.lock")) << first.Err();
    const std::vector<std::string> before = Listing();
    struct Case {
        fs::path directory;
        std::vector<std::string> arguments;
        std::string named;     // the file, as the run was given it
        std::string lockFile;  // beside the file a save replaces
    };
    const Case cases[] = {
        {folder, {"play", "--frames", "400000", "--prefs", "p.txt", "--quiet"}, "p.txt", "p.txt.lock"},
        {folder, {"play", "--game", "2", "--script", RaceScript, "--frames", "5550", "--prefs", "p.txt", "--quiet"}, "p.txt",
         "p.txt.lock"},
        {folder / "elsewhere", {"play", "--autopilot", "--prefs", "../p.txt"}, "../p.txt", "../p.txt.lock"},
        {folder, {"play", "--frames", "100", "--prefs", "link.txt"}, "link.txt", "p.txt.lock"},
        {folder, {"play", "--frames", "100"}, players.string(), players.parent_path().string() + "/../../p.txt.lock"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        std::string caseOut, caseErr;
        const VelmoraProcess::Ending second = VelmoraProcess::Run(
            {.arguments = c.arguments, .directory = c.directory, .environment = {{"XDG_DATA_HOME", (folder / "data").string()}}},
            &caseOut, &caseErr);
        EXPECT_TRUE(second.exited);
        EXPECT_EQ(second.code, CommandLine::StartFailed);
        EXPECT_EQ(caseErr, "velmora: another run holds the preference file " + c.named + " (its lock file " + c.lockFile +
                               "); one run at a time plays on a preference file.\n"
                               "velmora: the game could not start.\n");
        EXPECT_EQ(caseOut, "");
        EXPECT_EQ(Listing(), before);
    }

    first.Signal(SIGKILL);
    const VelmoraProcess::Ending killed = first.Wait();
    EXPECT_EQ(killed.signal, SIGKILL);
    EXPECT_EQ(ReadAll(prefs), saved);
    EXPECT_FALSE(fs::exists(folder / "p.txt.tmp"));
    const VelmoraProcess::Ending third = VelmoraProcess::Run(
        {.arguments = {"play", "--frames", "100", "--prefs", "link.txt", "--quiet"}, .directory = folder}, &out, &err);
    EXPECT_EQ(third.code, CommandLine::Success) << err;
    EXPECT_EQ(err, "");
    EXPECT_EQ(ReadAll(prefs), saved);
}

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
// and mode before it replaces it, on a file given by --prefs and on the data folder's; the lock file
// made fresh beside it is the owner's too. A link to the file stays a link; a hard link does not
// follow the file, which is a new one after the save.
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
        ASSERT_EQ(::stat((c.file.string() + ".lock").c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, c.uid);
        EXPECT_EQ(status.st_gid, c.gid);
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
