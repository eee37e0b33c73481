// A recording keeps what decided its run besides the input (its format's version, the seed, whether
// the autopilot played, the game and level asked for), and `--replay` takes them from it: the replay
// needs no other option to print the recorded run's transcript. An option that says otherwise is
// refused with both values; settings the recorder never writes are refused by name; a recording of
// the first format, which held none, replays as it always did.
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/CommandLine.h"
#include "engine/input/InputFrameText.h"
#include "engine/input/InputRecorder.h"
#include "tests/app/support/PlayCommand.h"
#include "tests/app/support/ScopedVariable.h"

namespace {

namespace fs = std::filesystem;
using AppTest::Outcome;
using AppTest::ReadAll;
using Velmora::App::CommandLine;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class RecordedRun : public AppTest::PlayCommand {
protected:
    // The first episode played through its menus by script, asked for on the command line.
    Outcome RecordLevelLoop(const fs::path& recording, const std::string& seed) {
        return Play({"--seed", seed, "--game", "1", "--script", std::string(VELMORA_APP_SCRIPTS) + "/level-loop-home.txt",
                     "--frames", "2060", "--record", recording.string()});
    }
    // A replay on a preference file of its own, as many frames as its recording holds.
    Outcome Replay(const fs::path& recording, std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"--replay", recording.string(), "--prefs", (directory / "replay-prefs.txt").string(),
                                         "--frames", "2060"};
        args.insert(args.end(), more.begin(), more.end());
        fs::remove(directory / "replay-prefs.txt");
        return Play(args);
    }
};

TEST_F(RecordedRun, ARecordingKeepsTheRunsSettingsAndItsReplayNeedsNoOther) {
    const fs::path recording = directory / "run.txt";
    const Outcome recorded = RecordLevelLoop(recording, "7");
    ASSERT_EQ(recorded.code, CommandLine::Success) << recorded.err;
    const std::vector<std::string> lines = Lines(ReadAll(recording));
    ASSERT_GT(lines.size(), 7u);
    // A fresh profile: the preference file's header line and nothing else.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7),
              (std::vector<std::string>{"# velmora input recording 4", "seed 7", "autopilot no", "game 1", "level none",
                                        "> VelmoraPreferences 1", "# end of head: 1 line of preferences"}));

    // Without --game (nor --frames) the replay goes to the recorded run's game, and plays it the same.
    const Outcome replayed =
        AppTest::RunVelmora({"play", "--replay", recording.string(), "--prefs", (directory / "replay-prefs.txt").string()});
    EXPECT_EQ(replayed.code, CommandLine::Success) << replayed.err;
    EXPECT_EQ(replayed.err, "");
    EXPECT_EQ(replayed.out, recorded.out);
    // Options that mean what the recording's settings do are welcome: a game asked for alone goes to
    // its level 0.
    const std::vector<std::string> agreeing[] = {
        {"--seed", "7", "--game", "1"}, {"--level", "0"}, {"--game", "1", "--level", "0"}, {"--seed", "7", "--level", "0"}};
    for (const auto& args : agreeing) {
        const Outcome outcome = Replay(recording, args);
        EXPECT_EQ(outcome.code, CommandLine::Success) << args.front() << ": " << outcome.err;
        EXPECT_EQ(outcome.err, "");
        EXPECT_TRUE(outcome.out == recorded.out) << args.front();
    }
}

// A run asked for a level alone went to the boot game's level, and its recording kept "game none"
// with the level: it replays as it was recorded, and a --game or --level meaning the same is welcome.
// The run itself is the one "--game 0 --level 0" plays.
TEST_F(RecordedRun, ARecordingOfALevelAskedForWithoutAGameReplaysAsItWasRecorded) {
    const fs::path recording = directory / "run.txt";
    const Outcome recorded = Play({"--game", "0", "--level", "0", "--frames", "200", "--record", recording.string()});
    ASSERT_EQ(recorded.code, CommandLine::Success) << recorded.err;
    ASSERT_NE(recorded.out.find("Requested game 0 level 0."), std::string::npos) << recorded.out;
    std::string text = ReadAll(recording);
    const std::size_t settings = text.find("\ngame 0\nlevel 0\n");
    ASSERT_NE(settings, std::string::npos) << text;
    const fs::path levelAlone = Write("level-alone.txt", text.replace(settings, 7, "\ngame none"));
    struct Case {
        std::vector<std::string> args;
        std::string refusal;  // none: it replays the recorded run
    };
    const Case cases[] = {
        {{}, ""},
        {{"--game", "0"}, ""},
        {{"--level", "0"}, ""},
        {{"--game", "0", "--level", "0"}, ""},
        {{"--game", "1"}, "velmora: --game 1 contradicts the recording " + levelAlone.string() + ", which asked for game 0.\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"play", "--replay", levelAlone.string(), "--prefs", (directory / "replay-prefs.txt").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        fs::remove(directory / "replay-prefs.txt");
        const Outcome outcome = AppTest::RunVelmora(args);
        EXPECT_EQ(outcome.code, c.refusal.empty() ? CommandLine::Success : CommandLine::BadArguments) << c.refusal;
        EXPECT_EQ(outcome.err, c.refusal);
        if (c.refusal.empty()) EXPECT_TRUE(outcome.out == recorded.out);
        else EXPECT_EQ(outcome.out, "");
    }
}

// A replay saving to --prefs FILE says so when FILE held preferences of its own; of a FILE that is not
// there yet it says nothing, and of a damaged one the store's own message at load speaks.
TEST_F(RecordedRun, AReplaySaysItsPreferenceFileHeldOtherPreferencesOnlyWhenItDid) {
    ASSERT_EQ(Play({}).code, CommandLine::Success);
    const std::string started = ReadAll(prefs);
    const fs::path recording = directory / "run.txt";
    ASSERT_EQ(Play({"--record", recording.string()}).code, CommandLine::Success);
    const fs::path file = directory / "replay-prefs.txt";
    struct Case {
        const char* what;
        std::optional<std::string> held;  // none: no file
        int code;
        std::string err;
    };
    const Case cases[] = {
        {"no file", std::nullopt, CommandLine::Success, ""},
        {"the recorded preferences", started, CommandLine::Success, ""},
        {"other preferences", "VelmoraPreferences 1\ni\tother\t1\n", CommandLine::Success,
         "velmora: --prefs " + file.string() + " holds other preferences than the run of " + recording.string() +
             " started from; the replay plays from the recorded ones and saves what it makes of them to " + file.string() + ".\n"},
        {"a damaged file", "not preferences\n", CommandLine::RunFailed,
         "velmora: error at frame 0: Preference file '" + file.string() + "' is damaged (line 1: unknown header); kept aside as '" +
             file.string() + ".damaged', starting empty\nvelmora: 1 error during the run.\n"},
    };
    for (const Case& c : cases) {
        fs::remove(file);
        if (c.held) Write(file.filename().string(), *c.held);
        const Outcome outcome = Play({"--replay", recording.string(), "--prefs", file.string()});
        EXPECT_EQ(outcome.code, c.code) << c.what;
        EXPECT_EQ(outcome.err, c.err) << c.what;
    }
}

// What a run said about its preference file came from reading it: the replay of its recording reads
// no such file, so it prints every line of the recorded run but that one, and with --prefs FILE what
// reading FILE says in its place.
TEST_F(RecordedRun, AReplayPrintsTheRecordedRunsLinesButThoseAboutItsPreferenceFile) {
    const auto damagedLine = [](const fs::path& file) {
        return "[     0] error   Preference file '" + file.string() + "' is damaged (line 1: unknown header); kept aside as '" +
               file.string() + ".damaged', starting empty\n";
    };
    Write("prefs.txt", "not preferences\n");
    const fs::path recording = directory / "run.txt";
    const Outcome recorded = Play({"--record", recording.string(), "--frames", "200"});
    ASSERT_EQ(recorded.code, CommandLine::RunFailed) << recorded.err;
    ASSERT_TRUE(recorded.out.starts_with(damagedLine(prefs))) << recorded.out;
    const std::string rest = recorded.out.substr(damagedLine(prefs).size());

    const Outcome replayed = Play({"--replay", recording.string(), "--prefs", (directory / "fresh.txt").string(), "--frames", "200"});
    EXPECT_EQ(replayed.code, CommandLine::Success) << replayed.err;
    EXPECT_EQ(replayed.err, "");
    EXPECT_TRUE(replayed.out == rest) << replayed.out;

    const fs::path damaged = Write("damaged.txt", "not preferences either\n");
    const Outcome onADamagedFile = Play({"--replay", recording.string(), "--prefs", damaged.string(), "--frames", "200"});
    EXPECT_EQ(onADamagedFile.code, CommandLine::RunFailed);
    EXPECT_TRUE(onADamagedFile.out == damagedLine(damaged) + rest) << onADamagedFile.out;
}

TEST_F(RecordedRun, AnOptionThatContradictsTheRecordingIsRefusedWithBothValues) {
    const fs::path withGame = directory / "with-game.txt";
    ASSERT_EQ(RecordLevelLoop(withGame, "7").code, CommandLine::Success);
    const fs::path plain = directory / "plain.txt";
    ASSERT_EQ(Play({"--record", plain.string()}).code, CommandLine::Success);
    struct Case {
        fs::path recording;
        std::vector<std::string> args;
        std::string message;
    };
    const Case cases[] = {
        {withGame, {"--seed", "8"}, "--seed 8 contradicts the recording " + withGame.string() + ", which was made with seed 7.\n"},
        {withGame, {"--game", "2"}, "--game 2 contradicts the recording " + withGame.string() + ", which asked for game 1.\n"},
        {withGame, {"--game", "0", "--level", "0"}, "--game 0 contradicts the recording " + withGame.string() + ", which asked for game 1.\n"},
        {plain, {"--seed", "7"}, "--seed 7 contradicts the recording " + plain.string() + ", which was made with seed 1.\n"},
        // Game 0 is the hub the run boots into, but asked for it loads again: another run.
        {plain, {"--game", "0"}, "--game 0 contradicts the recording " + plain.string() + ", which asked for no game.\n"},
        {plain, {"--level", "0"}, "--level 0 contradicts the recording " + plain.string() + ", which asked for no game.\n"},
        {plain, {"--game", "0", "--level", "0"}, "--game 0 contradicts the recording " + plain.string() + ", which asked for no game.\n"},
    };
    for (const Case& c : cases) {
        fs::remove(directory / "replay-prefs.txt");
        const Outcome outcome = Replay(c.recording, c.args);
        EXPECT_EQ(outcome.code, CommandLine::BadArguments) << c.message;
        EXPECT_EQ(outcome.err, "velmora: " + c.message);
        EXPECT_EQ(outcome.out, "");
        EXPECT_FALSE(fs::exists(directory / "replay-prefs.txt"));
    }
}

TEST_F(RecordedRun, SettingsTheRecorderNeverWritesAreRefusedByName) {
    const std::string header = "# velmora input recording 3";
    const std::string frame = Engine::InputFrameText::Write(1, Engine::InputFrame());
    const auto recording = [&](const std::string& settings) {
        return header + "\n" + settings + "> VelmoraPreferences 1\n" + frame + "\n";
    };
    struct Case {
        std::string text;
        std::string why;
    };
    const Case cases[] = {
        {recording(""), "the setting seed is missing"},
        {recording("seed 7\nautopilot no\ngame none\n"), "the setting level is missing"},
        {recording("autopilot no\nseed 7\ngame none\nlevel none\n"), "the setting autopilot where seed was due"},
        {recording("seed 07\nautopilot no\ngame none\nlevel none\n"), "the setting seed: '07' is not written as the game writes numbers"},
        {recording("seed -1\nautopilot no\ngame none\nlevel none\n"), "the setting seed: '-1' is not a decimal number"},
        {recording("seed 18446744073709551616\nautopilot no\ngame none\nlevel none\n"),
         "the setting seed: 18446744073709551616 is not between 0 and 18446744073709551615"},
        {recording("seed 7\nautopilot maybe\ngame none\nlevel none\n"), "the setting autopilot: 'maybe' is neither yes nor no"},
        {recording("seed 7\nautopilot no\ngame one\nlevel none\n"), "the setting game: 'one' is not a decimal number"},
        {recording("seed 7\nautopilot no\ngame 1\nlevel 1000001\n"), "the setting level: 1000001 is not between 0 and 1000000"},
        {recording("seed 7\nautopilot no\ngame 1\nlevel 0\nspeed 2\n"), "the setting speed, which this game does not know"},
        {header + "\nseed 7\nautopilot no\ngame none\nlevel none\n" + frame + "\n", "the preferences its run started from are missing"},
        {std::string(Engine::InputRecorder::Header) + "\nseed 7\nautopilot no\ngame none\nlevel none\n" +
             "# end of head: no preferences\n" + frame + "\n",
         "the preferences its run started from are missing"},
    };
    for (const Case& c : cases) {
        const fs::path path = Write("bad.txt", c.text);
        const Outcome outcome = Replay(path);
        EXPECT_EQ(outcome.code, CommandLine::StartFailed) << c.why;
        EXPECT_EQ(outcome.err, "velmora: input recording " + path.string() + ": " + c.why + "\nvelmora: the game could not start.\n");
        EXPECT_EQ(outcome.out, "");
    }
    const fs::path future = Write("future.txt", "# velmora input recording 5\n" + frame + "\n");
    EXPECT_EQ(Replay(future).err, "velmora: input recording " + future.string() +
                                      ": recording format 5, which this game does not read (it reads 1 to 4)\n"
                                      "velmora: the game could not start.\n");
}

// A recording made before it kept the settings holds only the input: replayed with the options of its
// run it plays that run, and options are not checked against it.
TEST_F(RecordedRun, ARecordingOfTheFirstFormatReplaysAsItAlwaysDid) {
    const fs::path recording = directory / "run.txt";
    const Outcome recorded = RecordLevelLoop(recording, "7");
    ASSERT_EQ(recorded.code, CommandLine::Success) << recorded.err;
    std::string old = "# velmora input recording 1\n";
    for (const std::string& line : Lines(ReadAll(recording)))
        if (!line.empty() && line.front() >= '0' && line.front() <= '9') old += line + "\n";
    const fs::path first = Write("first-format.txt", old);

    const Outcome replayed = Replay(first, {"--seed", "7", "--game", "1"});
    EXPECT_EQ(replayed.code, CommandLine::Success) << replayed.err;
    EXPECT_EQ(replayed.out, recorded.out);
    // Without the options it replays the input into the run it is told of: the default one.
    const Outcome bare = Replay(first);
    EXPECT_EQ(bare.code, CommandLine::Success) << bare.err;
    EXPECT_NE(bare.out, recorded.out);
    EXPECT_EQ(bare.out.find("Requested game 1 level 0."), std::string::npos);
    // Its options are the run's, and a level still needs its game.
    const Outcome levelAlone = Replay(first, {"--level", "0"});
    EXPECT_EQ(levelAlone.code, CommandLine::BadArguments);
    EXPECT_EQ(levelAlone.err, "velmora: --level 0 needs --game to say which game's level it is (without --game the run stays in the hub).\n");
    EXPECT_EQ(levelAlone.out, "");
}

}  // namespace

namespace {

// A recording keeps the preferences its run started from, and the replay plays against them in
// memory: wherever it runs it prints what the recorded run printed, and it leaves the player's own
// file as it was. The car's race, won from a fresh profile, unlocks its hero's suit: a perfect win,
// which the same race run again on the profile it left is not.
class ReplayAnywhere : public AppTest::PlayCommand {
protected:
    // `velmora play <args>` with the data folder `data` and no --prefs unless `args` give one.
    static Outcome PlayIn(const fs::path& data, std::vector<std::string> args) {
        const AppTest::ScopedVariable xdg("XDG_DATA_HOME", data.string());
        args.insert(args.begin(), "play");
        return AppTest::RunVelmora(args);
    }
    static fs::path PlayersFile(const fs::path& data) { return data / "velmora" / "velmora-preferences.txt"; }
};

TEST_F(ReplayAnywhere, AReplayPlaysAgainstThePreferencesItsRunStartedFromAndLeavesThePlayersFileAlone) {
    const fs::path own = directory / "own", recording = directory / "race.txt";
    const Outcome recorded = PlayIn(own, {"--game", "2", "--script", std::string(VELMORA_APP_SCRIPTS) + "/level-loop-next.txt",
                                          "--frames", "5550", "--record", recording.string()});
    ASSERT_EQ(recorded.code, CommandLine::Success) << recorded.err;
    ASSERT_NE(recorded.out.find("Result audio: Corvane perfect win."), std::string::npos) << recorded.out;
    const std::string left = ReadAll(PlayersFile(own));

    // Another profile's file: scores of its own, the race's suit already unlocked.
    const fs::path other = directory / "other";
    ASSERT_EQ(PlayIn(other, {"--game", "2", "--script", std::string(VELMORA_APP_SCRIPTS) + "/level-loop-next.txt", "--frames",
                             "5550"})
                  .code,
              CommandLine::Success);
    const std::string otherProfile = ReadAll(PlayersFile(other));
    const fs::path fresh = directory / "fresh";
    struct Case {
        const char* where;
        fs::path data;
        std::string file;  // the player's file before and after; none: there is none, and none is made
    };
    const Case cases[] = {{"its own folder", own, left}, {"a fresh folder", fresh, ""}, {"another profile's folder", other, otherProfile}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const Outcome replayed = PlayIn(c.data, {"--replay", recording.string()});
        EXPECT_EQ(replayed.code, CommandLine::Success) << replayed.err;
        EXPECT_EQ(replayed.err, "");
        EXPECT_TRUE(replayed.out == recorded.out) << replayed.out;
        if (c.file.empty()) EXPECT_FALSE(fs::exists(c.data));
        else EXPECT_EQ(ReadAll(PlayersFile(c.data)), c.file);
    }

    // Told to save to a file of other preferences, it says so, plays the same and saves there what the
    // recorded run left in its own.
    const fs::path given = directory / "given.txt";
    fs::copy_file(PlayersFile(other), given);
    const Outcome saved = PlayIn(fresh, {"--replay", recording.string(), "--prefs", given.string()});
    EXPECT_EQ(saved.code, CommandLine::Success) << saved.err;
    EXPECT_EQ(saved.err, "velmora: --prefs " + given.string() + " holds other preferences than the run of " + recording.string() +
                             " started from; the replay plays from the recorded ones and saves what it makes of them to " +
                             given.string() + ".\n");
    EXPECT_TRUE(saved.out == recorded.out) << saved.out;
    EXPECT_EQ(ReadAll(given), left);
    EXPECT_FALSE(fs::exists(fresh));
}

// A recording of the second format kept the settings but not the preferences: it replays against the
// player's file, as it always did.
TEST_F(ReplayAnywhere, ARecordingOfTheSecondFormatReplaysAgainstThePlayersFileAsItAlwaysDid) {
    const fs::path own = directory / "own", recording = directory / "race.txt";
    const Outcome recorded = PlayIn(own, {"--game", "2", "--script", std::string(VELMORA_APP_SCRIPTS) + "/level-loop-next.txt",
                                          "--frames", "5550", "--record", recording.string()});
    ASSERT_EQ(recorded.code, CommandLine::Success) << recorded.err;
    std::string second = "# velmora input recording 2\n";
    for (const std::string& line : Lines(ReadAll(recording)))
        if (!line.starts_with("#") && !line.starts_with("> ")) second += line + "\n";
    const fs::path old = Write("second-format.txt", second);

    const fs::path fresh = directory / "fresh";
    const Outcome onAFreshFile = PlayIn(fresh, {"--replay", old.string()});
    EXPECT_EQ(onAFreshFile.code, CommandLine::Success) << onAFreshFile.err;
    EXPECT_TRUE(onAFreshFile.out == recorded.out) << onAFreshFile.out;
    EXPECT_EQ(ReadAll(PlayersFile(fresh)), ReadAll(PlayersFile(own)));
    // In its own folder it reads the file its run left: the suit is unlocked already.
    const Outcome again = PlayIn(own, {"--replay", old.string()});
    EXPECT_EQ(again.code, CommandLine::Success) << again.err;
    EXPECT_NE(again.out.find("Result audio: Corvane win."), std::string::npos) << again.out;
}

}  // namespace
