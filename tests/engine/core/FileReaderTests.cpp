/*
 * Exercises FileReader::Read against real files in a scratch directory and, through
 * FaultyFileCalls, against short, interrupted, failing and growing reads. Each test writes a file,
 * reads it under a byte cap and checks the outcome, the text and the error. Where the calls object
 * is passed in, its records also show how much was requested and whether each opened file was
 * closed. Text is expected only with the Read outcome; refusals and failures must not hand back a
 * partial file.
 */
#include "engine/core/FileReader.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/engine/support/FaultyFileCalls.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using EngineTest::FaultyFileCalls;
using Outcome = FileReader::Outcome;

class FileReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id separates test processes running side by side, and the counter separates
        // tests within one process. A directory left behind under a reused id is removed first.
        static std::atomic<int> counter{0};
        directory = fs::temp_directory_path() /
                    ("velmora-reader-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(directory);
        fs::create_directories(directory);
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code overload keeps a failed cleanup from throwing out of the teardown.
        fs::remove_all(directory, ec);
    }
    fs::path Write(const std::string& name, const std::string& bytes) {
        const fs::path path = directory / name;
        // The temporary stream is flushed and closed at the end of this statement, so the file is
        // complete before its path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    fs::path directory;
};

TEST_F(FileReaderTest, ReadsARegularFileWithinTheCapWhateverTheReadsDo) {
    // The length 17 is given because the literal holds a NUL that would otherwise end the string
    // early. With the 5000 bytes added, the file has 5017.
    const std::string bytes = std::string("line one\n\0binary\xff", 17) + std::string(5000, 'x');
    const fs::path path = Write("file", bytes);
    struct Case {
        const char* name;
        std::size_t chunk;
        int interruptions;
    };
    for (const Case& c : {Case{"whole", SIZE_MAX, 0}, Case{"short reads", 7, 0}, Case{"interrupted", SIZE_MAX, 3},
                          Case{"both", 1000, 2}}) {
        FaultyFileCalls calls;
        calls.chunk = c.chunk;
        calls.interruptions = c.interruptions;
        // The cap equals the file's size, so a file that exactly fills it must still be read.
        const auto result = FileReader::Read(path, bytes.size(), calls);
        EXPECT_EQ(result.outcome, Outcome::Read) << c.name << ": " << result.error;
        // Compared inside EXPECT_TRUE, so a mismatch doesn't print thousands of binary bytes.
        EXPECT_TRUE(result.text == bytes) << c.name;
        EXPECT_EQ(calls.opened, calls.closed) << c.name;
    }
    const auto empty = FileReader::Read(Write("empty", ""), 10);
    EXPECT_EQ(empty.outcome, Outcome::Read);
    EXPECT_EQ(empty.text, "");
}

TEST_F(FileReaderTest, AllocatesWhatTheFileHoldsNotTheCap) {
    const fs::path path = Write("small", std::string(100, 'a'));
    FaultyFileCalls calls;
    const auto result = FileReader::Read(path, 64u * 1024u * 1024u, calls);
    ASSERT_EQ(result.outcome, Outcome::Read);
    ASSERT_FALSE(calls.requested.empty());
    // The bound is the 100 bytes of the file plus one, far below the 64 MiB cap. The check above
    // that something was requested keeps this loop from passing over an empty list.
    for (std::size_t size : calls.requested) EXPECT_LE(size, 101u);
}

// A plain blocking open of a FIFO for reading waits until a writer appears, so such a reader would
// hang here. The devices must be refused by type: /dev/zero never ends, while /dev/null would look
// like an empty file.
TEST_F(FileReaderTest, RefusesWhatIsNotARegularFileWithoutWaitingOnIt) {
    const fs::path fifo = directory / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directories(directory / "folder");
    for (const fs::path& path : {fifo, directory / "folder", fs::path("/dev/zero"), fs::path("/dev/null")}) {
        const auto result = FileReader::Read(path, 1024);
        EXPECT_EQ(result.outcome, Outcome::Unreadable) << path;
        EXPECT_EQ(result.error, "not a regular file") << path;
    }
}

TEST_F(FileReaderTest, ATooLargeFileIsRefusedEvenWhenItGrowsWhileRead) {
    const fs::path path = Write("big", std::string(11, 'b'));
    EXPECT_EQ(FileReader::Read(path, 11).outcome, Outcome::Read);
    const auto over = FileReader::Read(path, 10);
    EXPECT_EQ(over.outcome, Outcome::TooLarge);
    EXPECT_EQ(over.error, "larger than 10 bytes");

    FaultyFileCalls calls;
    // The file is 11 bytes when opened, and the 100 that appear later take it past the cap of 50.
    // Requests may reach 51, one byte over the cap, which is enough to tell too large from just
    // full.
    calls.grows = std::string(100, 'g');
    const auto grown = FileReader::Read(path, 50, calls);
    EXPECT_EQ(grown.outcome, Outcome::TooLarge);
    EXPECT_TRUE(grown.text.empty());
    for (std::size_t size : calls.requested) EXPECT_LE(size, 51u);
    EXPECT_EQ(calls.opened, calls.closed);

    FaultyFileCalls within;
    // Growth that stays under the cap is accepted: 11 + 4 = 15 bytes, with the tail included in
    // the text.
    within.grows = "tail";
    const auto fits = FileReader::Read(path, 50, within);
    EXPECT_EQ(fits.outcome, Outcome::Read);
    EXPECT_EQ(fits.text, std::string(11, 'b') + "tail");
}

TEST_F(FileReaderTest, AMissingFileIsMissingAndEveryOtherFailureIsUnreadableWithItsReason) {
    EXPECT_EQ(FileReader::Read(directory / "absent", 10).outcome, Outcome::Missing);
    // Here a path continues below a regular file, which the system reports as ENOTDIR rather than
    // ENOENT; both count as Missing.
    EXPECT_EQ(FileReader::Read(Write("plain", "x") / "below", 10).outcome, Outcome::Missing);

    const fs::path path = Write("file", std::string(300, 'r'));
    struct Case {
        const char* name;
        void (*inject)(FaultyFileCalls&);
        // Compared word for word with the system's message for the error, so the table depends on
        // the C library's wording, here that of glibc.
        std::string reason;
    };
    const Case cases[] = {
        {"permission", [](FaultyFileCalls& c) { c.openError = EACCES; }, "Permission denied"},
        {"too many open files", [](FaultyFileCalls& c) { c.openError = EMFILE; }, "Too many open files"},
        {"fstat", [](FaultyFileCalls& c) { c.statError = EOVERFLOW; }, "Value too large for defined data type"},
        {"read at once", [](FaultyFileCalls& c) { c.readErrorAfter = 0; }, "Input/output error"},
        {"read midway",
         [](FaultyFileCalls& c) {
             // The error comes after part of the 300-byte file has been delivered, so the
             // empty-text check below proves that the part already read is dropped.
             c.chunk = 100;
             c.readErrorAfter = 150;
         },
         "Input/output error"},
        {"is a directory after all",
         [](FaultyFileCalls& c) {
             c.readErrorAfter = 0;
             c.readError = EISDIR;
         },
         "Is a directory"},
    };
    for (const Case& c : cases) {
        FaultyFileCalls calls;
        c.inject(calls);
        const auto result = FileReader::Read(path, 1000, calls);
        EXPECT_EQ(result.outcome, Outcome::Unreadable) << c.name;
        EXPECT_EQ(result.error, c.reason) << c.name;
        EXPECT_TRUE(result.text.empty()) << c.name;
        // Checked for each case, since an early return after a failed fstat or read could
        // otherwise leak the descriptor.
        EXPECT_EQ(calls.opened, calls.closed) << c.name;
    }
}

}  // namespace
}  // namespace Engine
