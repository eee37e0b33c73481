#include "engine/core/PreferenceLock.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/PreferenceStore.h"
#include "tests/engine/support/OtherUser.h"
#include "tests/engine/support/TempFolder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Outcome = PreferenceLock::Outcome;

class PreferenceLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        file = directory / "profile.prefs";
        std::ofstream(file) << "VelmoraPreferences 1\ni\tcount\t1\n";
    }

    // What a second taker of `name` meets.
    static Outcome SecondTake(const fs::path& name) {
        PreferenceLock second;
        std::string why;
        const Outcome outcome = second.Take(name, why);
        EXPECT_EQ(why, "") << name;
        EXPECT_EQ(second.Held(), outcome == Outcome::Taken) << name;
        return outcome;
    }

    const EngineTest::TempFolder made{"lock"};
    const fs::path& directory = made.Path();
    fs::path file;
};

// Every name that leads to the file leads to its one lock file: relative or not, through a link to
// the file or to its folder. Two locks in one process exclude each other as two processes do.
TEST_F(PreferenceLockTest, WhileOneHoldsTheFileEveryOtherTakerByAnyNameIsRefused) {
    fs::create_symlink("profile.prefs", directory / "link.prefs");
    fs::create_symlink("link.prefs", directory / "link-of-link.prefs");
    fs::create_symlink(directory, directory.string() + "-folder-link");
    std::optional<PreferenceLock> first(std::in_place);
    std::string why;
    ASSERT_EQ(first->Take(file, why), Outcome::Taken) << why;
    EXPECT_TRUE(first->Held());
    EXPECT_EQ(first->LockFile(), fs::path(file.string() + ".lock"));
    const fs::path names[] = {file, directory / "." / "profile.prefs", directory / "link.prefs", directory / "link-of-link.prefs",
                              fs::path(directory.string() + "-folder-link") / "profile.prefs",
                              fs::relative(file, fs::current_path())};
    for (const fs::path& name : names) EXPECT_EQ(SecondTake(name), Outcome::HeldElsewhere) << name;
    // A lock moved to another object is still held; only letting the last go frees the file.
    PreferenceLock moved = std::move(*first);
    EXPECT_FALSE(first->Held());
    first.reset();
    EXPECT_EQ(SecondTake(file), Outcome::HeldElsewhere);
    moved = PreferenceLock();
    EXPECT_EQ(SecondTake(directory / "link.prefs"), Outcome::Taken);
    fs::remove(directory.string() + "-folder-link");
}

// A save renames a new file onto the old one; the lock is on the file beside it, so it holds across
// saves, and the lock file is never replaced or removed.
TEST_F(PreferenceLockTest, TheLockHoldsAcrossSavesThatReplaceTheFile) {
    PreferenceLock lock;
    std::string why;
    ASSERT_EQ(lock.Take(file, why), Outcome::Taken) << why;
    struct stat lockBefore {};
    ASSERT_EQ(::stat(lock.LockFile().c_str(), &lockBefore), 0);
    PreferenceStore store(file);
    for (int count = 2; count < 4; ++count) {
        SCOPED_TRACE(count);
        struct stat before {}, after {}, lockAfter {};
        ASSERT_EQ(::stat(file.c_str(), &before), 0);
        store.SetInt("count", count);
        ASSERT_TRUE(store.Save());
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        EXPECT_NE(after.st_ino, before.st_ino) << "replaced by a rename";
        ASSERT_EQ(::stat(lock.LockFile().c_str(), &lockAfter), 0);
        EXPECT_EQ(lockAfter.st_ino, lockBefore.st_ino);
        EXPECT_EQ(SecondTake(file), Outcome::HeldElsewhere);
    }
}

// The system lets the lock go with the process that held it, however that ended: a killed holder
// leaves no lock behind, though its lock file stays.
TEST_F(PreferenceLockTest, AHolderKilledMidRunLeavesNoStaleLock) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        PreferenceLock lock;
        std::string why;
        const char said = lock.Take(file, why) == Outcome::Taken ? 'y' : 'n';
        if (::write(ready[1], &said, 1) != 1) ::_exit(1);
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char said = 0;
    ASSERT_EQ(::read(ready[0], &said, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(said, 'y');
    EXPECT_EQ(SecondTake(file), Outcome::HeldElsewhere);
    ::kill(holder, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    EXPECT_EQ(SecondTake(file), Outcome::Taken);
    EXPECT_TRUE(fs::is_regular_file(file.string() + ".lock"));
}

// Only a regular file is a lock file: a folder, a FIFO (not waited on) or a link in its place is
// refused and left as it is; so is a folder that is not there.
TEST_F(PreferenceLockTest, ALockFileThatCannotBeALockFileIsRefusedAndLeftAlone) {
    const fs::path other = directory / "other.txt";
    std::ofstream(other) << "untouched";
    struct Case {
        const char* name;
        void (*make)(const fs::path& lockFile, const fs::path& other);
        std::string why;
    };
    const std::string lockFile = file.string() + ".lock";
    const Case cases[] = {
        {"folder", [](const fs::path& at, const fs::path&) { fs::create_directory(at); },
         "its lock file " + lockFile + " is not a regular file"},
        {"FIFO", [](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
         "its lock file " + lockFile + " is not a regular file"},
        {"link", [](const fs::path& at, const fs::path& to) { fs::create_symlink(to, at); },
         "its lock file " + lockFile + " is not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.make(lockFile, other);
        const auto type = fs::symlink_status(lockFile).type();
        PreferenceLock lock;
        std::string why;
        EXPECT_EQ(lock.Take(file, why), Outcome::Failed);
        EXPECT_EQ(why, c.why);
        EXPECT_FALSE(lock.Held());
        EXPECT_EQ(fs::symlink_status(lockFile).type(), type);
        fs::remove(lockFile);
    }
    std::ifstream in(other);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "untouched");

    PreferenceLock nowhere;
    std::string why;
    EXPECT_EQ(nowhere.Take(directory / "missing" / "profile.prefs", why), Outcome::Failed);
    EXPECT_EQ(why, "opening its lock file " + (directory / "missing" / "profile.prefs.lock").string() +
                       " failed: No such file or directory");
}

// Made fresh by root beside another user's file, the lock file is theirs, so their own runs can open
// it; one that is there already is left as it is.
TEST_F(PreferenceLockTest, AFreshLockFileTakesTheOwnerAndGroupOfThePreferenceFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    const std::optional<EngineTest::OtherUser> nobody = EngineTest::Nobody();
    ASSERT_TRUE(nobody) << "no user nobody";
    ASSERT_EQ(::chown(file.c_str(), nobody->uid, nobody->gid), 0);
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    const mode_t previous = ::umask(077);
    {
        PreferenceLock lock;
        std::string why;
        ASSERT_EQ(lock.Take(file, why), Outcome::Taken) << why;
    }
    ::umask(previous);
    struct stat status {};
    const fs::path lockFile = file.string() + ".lock";
    ASSERT_EQ(::stat(lockFile.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, nobody->uid);
    EXPECT_EQ(status.st_gid, nobody->gid);
    EXPECT_EQ(EngineTest::RunAs(*nobody, [&] {
                  PreferenceLock lock;
                  std::string why;
                  return lock.Take(file, why) == Outcome::Taken ? 0 : 1;
              }),
              0);
    ASSERT_EQ(::chown(file.c_str(), 0, 0), 0);
    PreferenceLock again;
    std::string why;
    ASSERT_EQ(again.Take(file, why), Outcome::Taken) << why;
    ASSERT_EQ(::stat(lockFile.c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, nobody->uid) << "a lock file that is there is not given away again";
}

}  // namespace
}  // namespace Engine
