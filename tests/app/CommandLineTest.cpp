// velmora play as a user runs it: its exit codes and what it prints for bad arguments, bad or
// unreadable files, recordings that would overwrite an input or cannot be written, and preference
// files that cannot be read or written.
#include "app/CommandLine.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/PreferenceLock.h"
#include "engine/input/InputFrameText.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputReplay.h"
#include "tests/app/support/PlayCommand.h"
#include "tests/app/support/ScopedVariable.h"

namespace {

namespace fs = std::filesystem;
using AppTest::Outcome;
using AppTest::PlayCommand;
using AppTest::ReadAll;
using Velmora::App::CommandLine;

TEST_F(PlayCommand, AnUntroubledRunExitsZeroAndSavesItsPreferences) {
    const Outcome first = Play({});
    EXPECT_EQ(first.code, 0) << first.err << first.out;
    EXPECT_EQ(first.err, "");
    EXPECT_NE(first.out.find("Run ended after 30 frames."), std::string::npos) << first.out;
    EXPECT_TRUE(fs::is_regular_file(prefs));
    const Outcome second = Play({});
    EXPECT_EQ(second.code, 0) << second.err << second.out;
}

// velmora has one command; a word in its place names none, and is said as the word it is.
TEST(CommandLineCommand, AWordThatIsNoCommandIsSaidAndPlayNamed) {
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    const std::string one = " its one command is play (velmora play --help lists its options).\n";
    const Case cases[] = {
        {{"foo"}, "velmora: foo is not a command of velmora;" + one},
        {{"plya", "--frames", "3"}, "velmora: plya is not a command of velmora;" + one},
        {{"\x1b[31mred"}, "velmora: \\x1B[31mred is not a command of velmora;" + one},
        {{}, "velmora: no command given;" + one},
        {{"--frames", "3"}, "velmora: no command given;" + one},
    };
    for (const Case& c : cases) {
        const Outcome outcome = AppTest::RunVelmora(c.args);
        EXPECT_EQ(outcome.code, CommandLine::BadArguments) << c.err;
        EXPECT_EQ(outcome.err, c.err);
        EXPECT_EQ(outcome.out, "");
    }
    // The command's own options are its own to refuse.
    const Outcome extra = AppTest::RunVelmora({"play", "foo"});
    EXPECT_EQ(extra.code, CommandLine::BadArguments);
    EXPECT_EQ(extra.err, "The following argument was not expected: foo\nRun with --help for more information.\n");
}

TEST_F(PlayCommand, TheLastLineCountsTheFramesRun) {
    const std::pair<const char*, const char*> cases[] = {
        {"0", "Run ended after 0 frames."}, {"1", "Run ended after 1 frame."}, {"2", "Run ended after 2 frames."}};
    for (const auto& [frames, line] : cases) {
        const Outcome outcome = Play({"--frames", frames});
        EXPECT_EQ(outcome.code, 0) << outcome.err;
        EXPECT_TRUE(outcome.out.ends_with(std::string("] info    ") + line + "\n")) << outcome.out;
    }
}

// The save records' text (lines of hundreds of characters, at start and at each save) is for a look
// into the run: the log keeps it as information, the transcript shows it only with --verbose.
TEST_F(PlayCommand, TheSaveRecordsTextShowsOnlyWithVerbose) {
    // Each on a first preference file, where the records are made and stored at start.
    const Outcome plain = Play({"--prefs", (directory / "plain.txt").string()});
    EXPECT_EQ(plain.code, 0) << plain.err;
    EXPECT_EQ(plain.out.find("<?xml"), std::string::npos) << plain.out;
    const Outcome verbose = Play({"--prefs", (directory / "verbose.txt").string(), "--verbose"});
    EXPECT_EQ(verbose.code, 0) << verbose.err;
    EXPECT_NE(verbose.out.find("[     0] info    <?xml version=\"1.0\" encoding=\"utf-16\"?><FinalSaveData>"), std::string::npos)
        << verbose.out;
    EXPECT_NE(verbose.out.find("[     0] info    <?xml version=\"1.0\" encoding=\"utf-16\"?><UnlockedSuitData>"), std::string::npos)
        << verbose.out;
    // Apart from the records' lines, the same transcript.
    std::string kept;
    std::istringstream lines(verbose.out);
    for (std::string line; std::getline(lines, line);)
        if (line.find("] info    <?xml ") == std::string::npos) kept += line + "\n";
    EXPECT_EQ(kept, plain.out);
    EXPECT_EQ(ReadAll(directory / "verbose.txt"), ReadAll(directory / "plain.txt"));

    const Outcome both = Play({"--quiet", "--verbose"});
    EXPECT_EQ(both.code, CommandLine::BadArguments);
    EXPECT_EQ(both.err, "velmora: --quiet and --verbose cannot be used together.\n");
    EXPECT_EQ(both.out, "");
}

TEST_F(PlayCommand, NumbersAreDecimalAndInRange) {
    const Outcome octalLooking = Play({"--frames", "010"});
    EXPECT_EQ(octalLooking.code, 0) << octalLooking.err;
    EXPECT_NE(octalLooking.out.find("Run ended after 10 frames."), std::string::npos) << octalLooking.out;
    EXPECT_EQ(Play({"--frames", "1", "--seed", "18446744073709551615"}).code, 0);

    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--frames", "0x10"}, "'0x10' is not a decimal number"},
        {{"--frames", "1e3"}, "'1e3' is not a decimal number"},
        {{"--frames", "+5"}, "'+5' is not a decimal number"},
        {{"--frames", " 5"}, "' 5' is not a decimal number"},
        {{"--frames", "100000001"}, "100000001 is not between 0 and 100000000"},
        {{"--seed", "18446744073709551616"}, "18446744073709551616 is not between 0 and 18446744073709551615"},
        {{"--seed", "0b101"}, "'0b101' is not a decimal number"},
        {{"--game", "seven"}, "'seven' is not a decimal number"},
        {{"--level", "99999999999"}, "99999999999 is not between 0 and 0"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Play(c.args);
        EXPECT_EQ(outcome.code, CommandLine::BadArguments) << c.args[1];
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << c.args[1] << ": " << outcome.err;
        EXPECT_EQ(outcome.out.find("Run ended"), std::string::npos) << c.args[1];
    }
}

// Options that cannot go together are refused before anything runs, whatever their files hold.
TEST_F(PlayCommand, ContradictingOptionsAreBadArgumentsRefusedBeforeAnythingRuns) {
    const fs::path script = Write("script.txt", "connect\n");
    const fs::path recording = Write("recording.txt", std::string(Engine::InputRecorder::Header) + "\n");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--autopilot", "--script", script.string()}, "velmora: --autopilot cannot be used together with --script.\n"},
        {{"--replay", recording.string(), "--autopilot"}, "velmora: --autopilot cannot be used together with --replay.\n"},
        {{"--replay", recording.string(), "--script", script.string()}, "velmora: --script and --replay cannot be used together.\n"},
        {{"--replay", recording.string(), "--record", (directory / "again.txt").string()},
         "velmora: --record and --replay cannot be used together.\n"},
        {{"--level", "0"}, "velmora: --level 0 needs --game to say which game's level it is (without --game the run stays in the hub).\n"},
        {{"--autopilot", "--level", "0"},
         "velmora: --level 0 needs --game to say which game's level it is (without --game the run stays in the hub).\n"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Play(c.args);
        EXPECT_EQ(outcome.code, CommandLine::BadArguments) << c.message;
        EXPECT_EQ(outcome.err, c.message);
        EXPECT_EQ(outcome.out, "");
        EXPECT_FALSE(fs::exists(prefs));
        EXPECT_FALSE(fs::exists(directory / "again.txt"));
    }
}

// The command line takes the games and levels the catalogue has (--help lists them); a recording that
// asks for another cannot be played.
TEST_F(PlayCommand, AGameOrLevelTheCatalogueDoesNotHaveIsRefused) {
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--game", "7"}, "--game: 7 is not between 0 and 6\n"},
        {{"--game", "1000"}, "--game: 1000 is not between 0 and 6\n"},
        {{"--game", "3", "--level", "1"}, "--level: 1 is not between 0 and 0\n"},
        {{"--level", "5"}, "--level: 5 is not between 0 and 0\n"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Play(c.args);
        EXPECT_EQ(outcome.code, CommandLine::BadArguments);
        EXPECT_EQ(outcome.err.substr(0, outcome.err.find("Run with --help")), c.message);
        EXPECT_EQ(outcome.out, "");
        EXPECT_FALSE(fs::exists(prefs));
    }
    const Outcome fine = Play({"--game", "6", "--level", "0"});
    EXPECT_EQ(fine.code, 0) << fine.err;
    fs::remove(prefs);

    // Refused before the first scene boots, so nothing is printed on stdout, naming the recording.
    const auto recording = [&](const std::string& name, const std::string& game, const std::string& level) {
        return Write(name, "# velmora input recording 2\nseed 1\nautopilot no\ngame " + game + "\nlevel " + level + "\n" +
                               Engine::InputFrameText::Write(1, Engine::InputFrame()) + "\n")
            .string();
    };
    const Case recorded[] = {
        {{"--replay", recording("game-7.txt", "7", "none")}, "asks for game 7, but there is no game 7; the games are 0 to 6."},
        {{"--replay", recording("game-2-level-3.txt", "2", "3")},
         "asks for game 2 level 3, but game 2 has no level 3; its levels are 0 to 0."},
        {{"--replay", recording("level-1.txt", "none", "1")},
         "asks for level 1 with no game, so of game 0, but game 0 has no level 1; its levels are 0 to 0."},
    };
    for (const Case& c : recorded) {
        const Outcome replayed = Play(c.args);
        EXPECT_EQ(replayed.code, CommandLine::StartFailed);
        EXPECT_EQ(replayed.err, "velmora: the input recording " + c.args[1] + " " + c.message + "\nvelmora: the game could not start.\n");
        EXPECT_EQ(replayed.out, "");
        EXPECT_FALSE(fs::exists(prefs));
    }
}

TEST_F(PlayCommand, InputFilesAreReadOnlyWhenRegularAndWithinTheirCap) {
    const fs::path fifo = directory / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string header(Engine::InputRecorder::Header);
    const std::string still = Engine::InputFrameText::Write(1, Engine::InputFrame());
    const fs::path nan = Write("nan.txt", header + "\n" + still.substr(0, still.find(' ', 8)) + " nan" +
                                              still.substr(still.find(' ', still.find(' ', 8) + 1)) + "\n");
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--script", "/dev/zero"}, "velmora: input script cannot read /dev/zero: not a regular file\n"},
        {{"--script", fifo.string()}, "velmora: input script cannot read " + fifo.string() + ": not a regular file\n"},
        {{"--replay", directory.string()}, "velmora: input recording cannot read " + directory.string() + ": not a regular file\n"},
        {{"--script", (directory / "none").string()},
         "velmora: input script cannot read " + (directory / "none").string() + ": No such file or directory\n"},
        {{"--replay", nan.string()}, "velmora: input recording " + nan.string() + ": line 2: a value that is not a finite number\n"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Play(c.args);
        EXPECT_EQ(outcome.code, CommandLine::StartFailed) << c.message;
        EXPECT_EQ(outcome.err, c.message + "velmora: the game could not start.\n");
    }
}

TEST_F(PlayCommand, ARecordingThatWouldOverwriteAnInputIsRefused) {
    const std::string text = "connect\nhold 0.1\n";
    const fs::path script = Write("script.txt", text);
    fs::create_hard_link(script, directory / "hard-link.txt");
    fs::create_symlink(script, directory / "symlink.txt");
    const std::string prefsText = "VelmoraPreferences 1\ni\tkept\t1\n";
    Write("prefs.txt", prefsText);
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::string sameAsScript = " is the same file as --script " + script.string() + "; it is not overwritten.\n";
    const Case cases[] = {
        {{"--script", script.string(), "--record", script.string()}, "velmora: --record " + script.string() + sameAsScript},
        {{"--script", script.string(), "--record", (directory / "hard-link.txt").string()},
         "velmora: --record " + (directory / "hard-link.txt").string() + sameAsScript},
        {{"--script", script.string(), "--record", (directory / "symlink.txt").string()},
         "velmora: --record " + (directory / "symlink.txt").string() + sameAsScript},
        {{"--script", script.string(), "--record", (directory / "." / "script.txt").string()},
         "velmora: --record " + (directory / "." / "script.txt").string() + sameAsScript},
        {{"--record", prefs.string()},
         "velmora: --record " + prefs.string() + " is the same file as --prefs " + prefs.string() + "; it is not overwritten.\n"},
        // Not there yet, and still one place: the save at the end would replace the recording.
        {{"--prefs", (directory / "new.txt").string(), "--record", (directory / "sub" / ".." / "new.txt").string()},
         "velmora: --record " + (directory / "sub" / ".." / "new.txt").string() + " is the same file as --prefs " +
             (directory / "new.txt").string() + "; it is not overwritten.\n"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Play(c.args);
        EXPECT_EQ(outcome.code, CommandLine::StartFailed);
        EXPECT_EQ(outcome.err, c.message + "velmora: the game could not start.\n");
    }
    EXPECT_EQ(ReadAll(script), text);
    EXPECT_EQ(ReadAll(prefs), prefsText);
    EXPECT_FALSE(fs::exists(directory / "new.txt"));
    const Outcome beside = Play({"--script", script.string(), "--record", (directory / "run.txt").string()});
    EXPECT_EQ(beside.code, 0) << beside.err;
}

// A save renames onto the preference file's temporary file and, for a damaged file, onto its
// kept-aside copies, and replaces the file itself (or the one its link leads to): none of them may be
// a script or recording the run reads, or the recording it writes. Each clash is refused before the
// preference file is even loaded, and no file is touched.
TEST_F(PlayCommand, AnInputOrARecordingThatTheStoreWouldWriteOverIsRefused) {
    const std::string scriptText = "connect\nhold 0.1\n";
    const std::string recordingText = "# velmora input recording 2\nseed 1\nautopilot no\ngame none\nlevel none\n";
    const std::string damaged = "not preferences\n";
    Write("prefs.txt", damaged);
    const fs::path tmp = Write("prefs.txt.tmp", scriptText);
    const fs::path aside = Write("prefs.txt.damaged.2", recordingText);
    fs::create_directories(directory / "real");
    const fs::path linked = directory / "linked.txt";
    fs::create_symlink(fs::path("real") / "prefs.txt", linked);
    const fs::path linkedTmp = Write("real/prefs.txt.tmp", scriptText);
    const std::string temporaryOf = " the temporary file of --prefs " + prefs.string() + "; it is not overwritten.\n";
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--script", tmp.string()}, "velmora: --script " + tmp.string() + " is the same file as " + tmp.string() + "," + temporaryOf},
        {{"--replay", aside.string()},
         "velmora: --replay " + aside.string() + " is the same file as " + aside.string() + ", a kept-aside copy of --prefs " +
             prefs.string() + "; it is not overwritten.\n"},
        {{"--script", (directory / "." / "prefs.txt").string()},
         "velmora: --script " + (directory / "." / "prefs.txt").string() + " is the same file as --prefs " + prefs.string() +
             "; it is not overwritten.\n"},
        {{"--record", tmp.string()}, "velmora: --record " + tmp.string() + " is the same file as " + tmp.string() + "," + temporaryOf},
        {{"--record", (directory / "prefs.txt.lock").string()},
         "velmora: --record " + (directory / "prefs.txt.lock").string() + " is the same file as " +
             (directory / "prefs.txt.lock").string() + ", the lock file of --prefs " + prefs.string() + "; it is not overwritten.\n"},
        {{"--record", (directory / "prefs.txt.damaged").string()},
         "velmora: --record " + (directory / "prefs.txt.damaged").string() + " is the same file as " +
             (directory / "prefs.txt.damaged").string() + ", a kept-aside copy of --prefs " + prefs.string() +
             "; it is not overwritten.\n"},
        // Through a link, the save writes beside the file the link leads to.
        {{"--prefs", linked.string(), "--script", linkedTmp.string()},
         "velmora: --script " + linkedTmp.string() + " is the same file as " + linkedTmp.string() + ", the temporary file of --prefs " +
             linked.string() + "; it is not overwritten.\n"},
    };
    for (const Case& c : cases) {
        const Outcome outcome = Play(c.args);
        EXPECT_EQ(outcome.code, CommandLine::StartFailed) << c.message;
        EXPECT_EQ(outcome.err, c.message + "velmora: the game could not start.\n");
        EXPECT_EQ(outcome.out, "");
    }
    EXPECT_EQ(ReadAll(prefs), damaged) << "not even kept aside";
    EXPECT_EQ(ReadAll(tmp), scriptText);
    EXPECT_EQ(ReadAll(aside), recordingText);
    EXPECT_EQ(ReadAll(linkedTmp), scriptText);
    EXPECT_FALSE(fs::exists(directory / "prefs.txt.damaged"));
}

// An empty path names no file: the run would save or record nowhere and still report success.
TEST_F(PlayCommand, AnEmptyPathIsABadArgument) {
    for (const char* option : {"--prefs", "--script", "--record", "--replay"}) {
        const Outcome outcome = Play({option, ""});
        EXPECT_EQ(outcome.code, CommandLine::BadArguments) << option;
        EXPECT_NE(outcome.err.find("an empty path names no file"), std::string::npos) << option << ": " << outcome.err;
        EXPECT_EQ(outcome.out, "") << option;
    }
    EXPECT_FALSE(fs::exists(prefs));
}

// Before the first frame and without waiting for a reader; nothing of the run is saved.
TEST_F(PlayCommand, ARecordingOntoAFifoIsRefusedAtStart) {
    const fs::path fifo = directory / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const Outcome outcome = Play({"--record", fifo.string()});
    EXPECT_EQ(outcome.code, CommandLine::StartFailed);
    EXPECT_EQ(outcome.err, "velmora: cannot write the input recording " + fifo.string() +
                               ": a FIFO; a recording is written only to a regular file or a character device\n"
                               "velmora: the game could not start.\n");
    EXPECT_EQ(outcome.out.find("Run ended"), std::string::npos) << outcome.out;
    EXPECT_FALSE(fs::exists(prefs));
}

TEST_F(PlayCommand, ARecordingThatCannotBeWrittenFailsTheRun) {
    const Outcome outcome = Play({"--frames", "120", "--record", "/dev/full"});
    EXPECT_EQ(outcome.code, CommandLine::RunFailed);
    EXPECT_NE(outcome.out.find("] error   Could not write the input recording /dev/full"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.err.find("velmora: the input recording /dev/full is not whole.\n"), std::string::npos) << outcome.err;
}

TEST_F(PlayCommand, ADamagedPreferenceFileIsSaidAtStartAndFailsTheRunOnce) {
    Write("prefs.txt", "something else\n");
    const Outcome damaged = Play({"--quiet"});
    EXPECT_EQ(damaged.code, CommandLine::RunFailed);
    EXPECT_EQ(damaged.out, "[     0] error   Preference file '" + prefs.string() +
                               "' is damaged (line 1: unknown header); kept aside as '" + prefs.string() +
                               ".damaged', starting empty\n");
    // The reason on the run's report too, where a script that keeps only the messages reads it.
    EXPECT_EQ(damaged.err, "velmora: error at frame 0: Preference file '" + prefs.string() +
                               "' is damaged (line 1: unknown header); kept aside as '" + prefs.string() +
                               ".damaged', starting empty\nvelmora: 1 error during the run.\n");
    EXPECT_EQ(ReadAll(prefs.string() + ".damaged"), "something else\n");
    const Outcome next = Play({"--quiet"});
    EXPECT_EQ(next.code, 0) << next.out << next.err;
    EXPECT_EQ(next.out, "");
}

// The message names the damaged record's copy by the key it is under in the file, where the player
// looks for it.
TEST_F(PlayCommand, ADamagedSaveRecordIsKeptAsideUnderTheKeyItsMessageNames) {
    Write("prefs.txt", "VelmoraPreferences 1\ns\tQuorvex.Velmora.finalscores\t<FinalSaveData>cut\n");
    const Outcome outcome = Play({"--quiet"});
    EXPECT_EQ(outcome.code, CommandLine::RunFailed);
    const std::string said =
        "\"Quorvex.Velmora.finalscores\" could not be read (the text is not XML (Start-end tags mismatch)); it is "
        "kept aside as \"Quorvex.Velmora.finalscores.damaged\" and the scores start again.";
    EXPECT_EQ(outcome.out, "[     0] error   " + said + "\n");
    EXPECT_EQ(outcome.err, "velmora: error at frame 0: " + said + "\nvelmora: 1 error during the run.\n");
    EXPECT_NE(ReadAll(prefs).find("\ns\tQuorvex.Velmora.finalscores.damaged\t<FinalSaveData>cut\n"), std::string::npos) << ReadAll(prefs);
}

// Every file the run would write is looked at before anything is: one it could not write (no folder
// to make it in, a read-only file, something that is no file, a loop of links, another path a save
// touches that is in its way) is refused with the reason before the first frame, and nothing at all
// is written, not even the preference file's damaged copy a load would keep aside or its lock file.
TEST_F(PlayCommand, AFileTheRunCouldNotWriteIsRefusedBeforeItsFirstFrameAndNothingIsWritten) {
    const std::string damaged = "not preferences\n";
    Write("damaged.txt", damaged);
    const std::string kept = "VelmoraPreferences 1\ni\tkept\t1\n";
    const fs::path readOnly = Write("read-only.txt", kept);
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    fs::create_directories(directory / "folder" / "inside");
    fs::create_symlink("loop-b", directory / "loop-a");
    fs::create_symlink("loop-a", directory / "loop-b");
    fs::create_symlink("missing/prefs.txt", directory / "to-nowhere");
    // What else a save touches: the stale temporary file it removes, the lock file it opens, the
    // names it keeps damaged copies under; beside the file the link leads to, or the link.
    fs::create_directories(directory / "t.txt.tmp" / "inside");
    fs::create_directories(directory / "l.txt.lock");
    ASSERT_EQ(::mkfifo((directory / "f.txt.lock").c_str(), 0600), 0);
    fs::create_symlink("kept.txt", directory / "c.txt.damaged");
    fs::create_directories(directory / "d.txt.damaged.3");
    fs::create_directories(directory / "real" / "r.txt.tmp");
    fs::create_symlink(fs::path("real") / "r.txt", directory / "to-real");
    const std::string absent = (directory / "missing").string();
    const std::string damagedPrefs = (directory / "damaged.txt").string();
    const std::string at = directory.string() + "/";
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {{"--prefs", (directory / "missing" / "p.txt").string()},
         "velmora: cannot save the preferences to " + absent + "/p.txt: the folder " + absent + " does not exist\n"},
        {{"--prefs", (directory / "damaged.txt" / "p.txt").string()},
         "velmora: cannot save the preferences to " + damagedPrefs + "/p.txt: " + damagedPrefs + " is not a folder\n"},
        {{"--prefs", (directory / "to-nowhere").string()},
         "velmora: cannot save the preferences to " + (directory / "to-nowhere").string() + ": the folder " + absent +
             " does not exist\n"},
        {{"--prefs", readOnly.string()},
         "velmora: cannot save the preferences to " + readOnly.string() + ": the file is read-only, so it is left as it is\n"},
        {{"--prefs", (directory / "folder").string()},
         "velmora: cannot save the preferences to " + (directory / "folder").string() +
             ": it is not a regular file, so it is left as it is\n"},
        {{"--prefs", at + "t.txt"},
         "velmora: cannot save the preferences to " + at + "t.txt: its temporary file " + at +
             "t.txt.tmp is a folder, which a save cannot remove\n"},
        {{"--prefs", at + "to-real"},
         "velmora: cannot save the preferences to " + at + "to-real: its temporary file " + at +
             "real/r.txt.tmp is a folder, which a save cannot remove\n"},
        {{"--prefs", at + "l.txt"},
         "velmora: cannot save the preferences to " + at + "l.txt: its lock file " + at + "l.txt.lock is not a regular file\n"},
        {{"--prefs", at + "f.txt"},
         "velmora: cannot save the preferences to " + at + "f.txt: its lock file " + at + "f.txt.lock is not a regular file\n"},
        {{"--prefs", at + "c.txt"},
         "velmora: cannot save the preferences to " + at + "c.txt: " + at +
             "c.txt.damaged, a name its damaged copies are kept aside under, is not a regular file\n"},
        {{"--prefs", at + "d.txt"},
         "velmora: cannot save the preferences to " + at + "d.txt: " + at +
             "d.txt.damaged.3, a name its damaged copies are kept aside under, is not a regular file\n"},
        {{"--prefs", damagedPrefs, "--record", (directory / "missing" / "run.txt").string()},
         "velmora: cannot write the input recording " + absent + "/run.txt: the folder " + absent + " does not exist\n"},
        {{"--prefs", damagedPrefs, "--record", readOnly.string()},
         "velmora: cannot write the input recording " + readOnly.string() + ": the file is read-only, so it is left as it is\n"},
        {{"--prefs", damagedPrefs, "--record", (directory / "folder").string()},
         "velmora: cannot write the input recording " + (directory / "folder").string() +
             ": a directory; a recording is written only to a regular file or a character device\n"},
        {{"--prefs", damagedPrefs, "--record", (directory / "loop-a").string()},
         "velmora: cannot write the input recording " + (directory / "loop-a").string() + ": Too many levels of symbolic links\n"},
    };
    const auto listing = [&] {
        std::vector<std::string> entries;
        for (const auto& entry : fs::recursive_directory_iterator(directory))
            entries.push_back(entry.path().string() + (entry.is_symlink()        ? " -> " + fs::read_symlink(entry.path()).string()
                                                       : entry.is_regular_file() ? ": " + ReadAll(entry.path())
                                                                                 : ""));
        std::sort(entries.begin(), entries.end());
        return entries;
    };
    const std::vector<std::string> before = listing();
    for (const Case& c : cases) {
        const Outcome outcome = Play(c.args);
        EXPECT_EQ(outcome.code, CommandLine::StartFailed) << c.message;
        EXPECT_EQ(outcome.err, c.message + "velmora: the game could not start.\n");
        EXPECT_EQ(outcome.out, "");
    }
    EXPECT_EQ(listing(), before);
}

// While another holds the preference file's lock (here the test itself, as a second run in one
// process would), a run on it, by whatever name, is refused before its first frame and writes
// nothing; once the lock is let go it plays. A replay that plays in memory takes no lock at all.
TEST_F(PlayCommand, ARunOnAPreferenceFileAnotherHoldsIsRefusedBeforeItsFirstFrame) {
    const fs::path recording = directory / "run.txt";
    ASSERT_EQ(Play({"--record", recording.string()}).code, CommandLine::Success);
    const std::string saved = ReadAll(prefs);
    fs::create_symlink("prefs.txt", directory / "link.txt");
    const fs::path data = directory / "data";
    fs::create_directories(data / "velmora");
    const fs::path players = data / "velmora" / "velmora-preferences.txt";
    const AppTest::ScopedVariable xdg("XDG_DATA_HOME", data.string());

    Engine::PreferenceLock held;
    std::string why;
    ASSERT_EQ(held.Take(prefs, why), Engine::PreferenceLock::Outcome::Taken) << why;
    // The lock file beside the file a save replaces, as the message names it.
    const std::pair<fs::path, std::string> names[] = {{prefs, prefs.string() + ".lock"},
                                                      {directory / "link.txt", prefs.string() + ".lock"},
                                                      {directory / "." / "prefs.txt", (directory / "." / "prefs.txt.lock").string()}};
    for (const auto& [name, lockFile] : names) {
        const Outcome refused = Play({"--prefs", name.string(), "--autopilot"});
        EXPECT_EQ(refused.code, CommandLine::StartFailed) << name;
        EXPECT_EQ(refused.err, "velmora: another run holds the preference file " + name.string() + " (its lock file " + lockFile +
                                   "); one run at a time plays on a preference file.\n"
                                   "velmora: the game could not start.\n");
        EXPECT_EQ(refused.out, "");
    }
    EXPECT_EQ(ReadAll(prefs), saved);
    EXPECT_FALSE(fs::exists(prefs.string() + ".tmp"));

    Engine::PreferenceLock playersHeld;
    ASSERT_EQ(playersHeld.Take(players, why), Engine::PreferenceLock::Outcome::Taken) << why;
    const Outcome onTheDefault = AppTest::RunVelmora({"play", "--frames", "5"});
    EXPECT_EQ(onTheDefault.code, CommandLine::StartFailed);
    EXPECT_EQ(onTheDefault.err, "velmora: another run holds the preference file " + players.string() + " (its lock file " +
                                    players.string() + ".lock); one run at a time plays on a preference file.\n"
                                    "velmora: the game could not start.\n");
    const Outcome inMemory = AppTest::RunVelmora({"play", "--replay", recording.string(), "--quiet"});
    EXPECT_EQ(inMemory.code, CommandLine::Success) << inMemory.err;
    EXPECT_EQ(inMemory.err, "");
    const Outcome savingTo = AppTest::RunVelmora({"play", "--replay", recording.string(), "--prefs", prefs.string()});
    EXPECT_EQ(savingTo.code, CommandLine::StartFailed) << savingTo.err;

    held = Engine::PreferenceLock();
    const Outcome after = Play({"--prefs", (directory / "link.txt").string(), "--quiet"});
    EXPECT_EQ(after.code, CommandLine::Success) << after.err;
    EXPECT_EQ(after.err, "");
}

// A link is followed to where it leads before the run's files are compared: a dangling one too,
// which names the file that writing through it would make. So a recording through a link onto the
// preference file the run is about to make is refused, and neither is written.
TEST_F(PlayCommand, ALinkDanglingOrNotIsFollowedBeforeTheRunsFilesAreCompared) {
    const fs::path mine = directory / "mine.txt";
    fs::create_symlink("mine.txt", directory / "alias.txt");
    fs::create_symlink("alias.txt", directory / "alias-of-alias.txt");
    fs::create_directories(directory / "sub");
    fs::create_symlink("../mine.txt", directory / "sub" / "up.txt");
    for (const char* alias : {"alias.txt", "alias-of-alias.txt", "sub/up.txt"}) {
        const fs::path link = directory / alias;
        const Outcome outcome = Play({"--prefs", mine.string(), "--record", link.string(), "--frames", "5"});
        EXPECT_EQ(outcome.code, CommandLine::StartFailed) << alias;
        EXPECT_EQ(outcome.err, "velmora: --record " + link.string() + " is the same file as --prefs " + mine.string() +
                                   "; it is not overwritten.\nvelmora: the game could not start.\n");
        EXPECT_FALSE(fs::exists(mine)) << alias;
    }
    // Where the link leads somewhere else, it takes the recording there.
    const Outcome beside = Play({"--prefs", (directory / "other.txt").string(), "--record", (directory / "alias.txt").string()});
    EXPECT_EQ(beside.code, CommandLine::Success) << beside.err;
    EXPECT_TRUE(fs::is_regular_file(mine));
    EXPECT_TRUE(fs::is_symlink(directory / "alias.txt"));
}

void NoteSignal(int) {}

// A run catches SIGINT and SIGTERM only while it plays: a program that runs it in-process, as these
// tests do, gets its own handling back, an ignored signal still ignored.
TEST_F(PlayCommand, ARunPutsBackTheSignalHandlingItFound) {
    constexpr int Signals[] = {SIGINT, SIGTERM};
    struct sigaction before[std::size(Signals)] {};
    for (std::size_t i = 0; i < std::size(Signals); ++i) ASSERT_EQ(::sigaction(Signals[i], nullptr, &before[i]), 0);
    for (const auto handler : {&NoteSignal, SIG_IGN, SIG_DFL}) {
        struct sigaction mine {};
        mine.sa_handler = handler;
        for (const int signal : Signals) ASSERT_EQ(::sigaction(signal, &mine, nullptr), 0);
        const Outcome outcome = Play({});
        EXPECT_EQ(outcome.code, CommandLine::Success) << outcome.err;
        for (const int signal : Signals) {
            struct sigaction now {};
            ASSERT_EQ(::sigaction(signal, nullptr, &now), 0);
            EXPECT_EQ(now.sa_handler, handler) << signal;
        }
    }
    for (std::size_t i = 0; i < std::size(Signals); ++i) ::sigaction(Signals[i], &before[i], nullptr);
}

// Under a file-size limit (ulimit -f) the run is not killed by the limit's signal: the recording and
// the save fail like any failed write, are said, and end the run with exit 3; the recording is whole
// up to its last complete frame and no temporary file is left.
TEST_F(PlayCommand, AFileSizeLimitFailsTheSaveAndTheRecordingAndTheRunSaysSo) {
    const fs::path recording = directory / "run.txt";
    const fs::path transcript = directory / "transcript.txt";
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Less than the preference file takes, and a few seconds of recording.
        rlimit cap{1000, RLIM_INFINITY};
        if (::setrlimit(RLIMIT_FSIZE, &cap) != 0) ::_exit(100);
        const Outcome outcome = Play({"--frames", "300", "--record", recording.string()});
        cap.rlim_cur = RLIM_INFINITY;
        if (::setrlimit(RLIMIT_FSIZE, &cap) != 0) ::_exit(101);
        std::ofstream(transcript) << outcome.out << outcome.err;
        ::_exit(outcome.code);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), CommandLine::RunFailed);
    const std::string text = ReadAll(transcript);
    EXPECT_NE(text.find("Could not write the input recording " + recording.string() + " at frame "), std::string::npos) << text;
    EXPECT_NE(text.find(": writing failed: File too large; the recording stops there."), std::string::npos) << text;
    EXPECT_NE(text.find("Could not save preferences to '" + prefs.string() + "': writing failed: File too large"), std::string::npos)
        << text;
    EXPECT_NE(text.find("velmora: the input recording " + recording.string() + " is not whole.\n"), std::string::npos) << text;
    EXPECT_NE(text.find("velmora: the preferences were not saved to " + prefs.string() + ".\n"), std::string::npos) << text;
    EXPECT_FALSE(fs::exists(prefs.string() + ".tmp"));
    std::string error;
    const auto replay = Engine::InputReplay::Load(recording, error);
    ASSERT_TRUE(replay) << error;
    EXPECT_GT(replay->FrameCount(), 0u);
}

}  // namespace
