// A recording cut short, as a run killed while writing it leaves it or as a hand cuts it, replayed by
// the executable as a user runs it. Cut anywhere in its head it is refused before anything is read
// or written, naming the line, and the --prefs file of the replay is left as it was; cut in its last
// frame it replays the frames before it.
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/app/support/PlayCommand.h"
#include "tests/app/support/VelmoraProcess.h"
#include "tests/engine/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using AppTest::ReadAll;
using AppTest::VelmoraProcess;

// The recording's lines, each with its newline.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line + "\n");
    return lines;
}

class TornRecording : public ::testing::Test {
protected:
    struct Run {
        VelmoraProcess::Ending ending;
        std::string out, err;
    };
    // `velmora <arguments>` in the test's folder.
    Run Velmora(std::vector<std::string> arguments) const {
        Run run;
        run.ending = VelmoraProcess::Run({.arguments = std::move(arguments), .directory = folder}, &run.out, &run.err);
        return run;
    }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(folder / name, std::ios::binary) << text;
    }
    // A preference file that holds a score: the car's race won, its hero's suit unlocked.
    void PlayARace(const std::string& prefs) const {
        const Run race = Velmora({"play", "--game", "2", "--script", std::string(VELMORA_APP_SCRIPTS) + "/level-loop-next.txt",
                                  "--frames", "5550", "--prefs", prefs, "--quiet"});
        ASSERT_TRUE(race.ending.exited && race.ending.code == 0) << race.err;
        ASSERT_EQ(ReadAll(folder / prefs).find("<CorvaneScoreData><Score>0<"), std::string::npos) << ReadAll(folder / prefs);
    }

    const EngineTest::TempFolder made{"torn-recording"};
    const fs::path& folder = made.Path();
};

TEST_F(TornRecording, AHeadCutAtAnyLineOrInsideOneIsRefusedNamingTheLineAndNoPreferencesAreWritten) {
    ASSERT_NO_FATAL_FAILURE(PlayARace("prefs.txt"));
    const Run recorded = Velmora({"play", "--prefs", "prefs.txt", "--frames", "30", "--record", "run.txt", "--quiet"});
    ASSERT_TRUE(recorded.ending.exited && recorded.ending.code == 0) << recorded.err;
    const std::vector<std::string> lines = LinesOf(ReadAll(folder / "run.txt"));
    // The header, four settings, the preference file's three lines and the line that ends the head.
    ASSERT_EQ(lines.size(), 9u + 30u);
    ASSERT_EQ(lines[8], "# end of head: 3 lines of preferences\n");
    const std::size_t headLines = 9;

    struct Cut {
        std::string text;
        std::string why;
    };
    std::vector<Cut> cuts;
    std::string before;
    for (std::size_t n = 1; n <= headLines; ++n) {
        const std::string& line = lines[n - 1];
        const std::string cutShort =
            "line " + std::to_string(n) + ": cut short (no newline at its end), so the recording's head is not whole";
        cuts.push_back({before + line.substr(0, line.size() / 2), cutShort});
        cuts.push_back({before + line.substr(0, line.size() - 1), cutShort});
        before += line;
        if (n < headLines)
            cuts.push_back({before, "line " + std::to_string(n) + ": the recording ends there, before the end of its head"});
    }
    // The player's own preference file of the replay, there or not: a refused replay leaves it as it was.
    const std::optional<std::string> given[] = {std::nullopt, "VelmoraPreferences 1\ni\tkept\t1\n"};
    for (const Cut& cut : cuts) {
        for (const std::optional<std::string>& prefs : given) {
            SCOPED_TRACE(cut.why + (prefs ? ", --prefs file there" : ", no --prefs file"));
            Write("torn.txt", cut.text);
            fs::remove(folder / "replay-prefs.txt");
            if (prefs) Write("replay-prefs.txt", *prefs);
            const Run replay = Velmora({"play", "--replay", "torn.txt", "--prefs", "replay-prefs.txt"});
            EXPECT_TRUE(replay.ending.exited);
            EXPECT_EQ(replay.ending.code, 1);
            EXPECT_EQ(replay.err, "velmora: input recording torn.txt: " + cut.why + "\nvelmora: the game could not start.\n");
            EXPECT_EQ(replay.out, "");
            if (prefs) EXPECT_EQ(ReadAll(folder / "replay-prefs.txt"), *prefs);
            else EXPECT_FALSE(fs::exists(folder / "replay-prefs.txt"));
        }
    }

    // The whole head, its frames not written yet: a replay of no frames, which saves the recorded
    // preferences.
    Write("torn.txt", before);
    const Run headOnly = Velmora({"play", "--replay", "torn.txt", "--prefs", "replay-prefs.txt", "--quiet"});
    EXPECT_TRUE(headOnly.ending.exited && headOnly.ending.code == 0) << headOnly.err;
    EXPECT_EQ(ReadAll(folder / "replay-prefs.txt"), ReadAll(folder / "prefs.txt"));
}

// A killed run's last write may stop inside its last frame's line: the replay says so and plays the
// frames before it, as a replay of the whole recording told to stop there does.
TEST_F(TornRecording, ARecordingWhoseLastFrameWasCutShortReplaysTheFramesBeforeIt) {
    const Run recorded = Velmora({"play", "--prefs", "prefs.txt", "--frames", "40", "--record", "run.txt"});
    ASSERT_TRUE(recorded.ending.exited && recorded.ending.code == 0) << recorded.err;
    const std::string whole = ReadAll(folder / "run.txt");
    const std::size_t lines = LinesOf(whole).size();
    Write("torn.txt", whole.substr(0, whole.size() - 7));
    const Run torn = Velmora({"play", "--replay", "torn.txt"});
    EXPECT_TRUE(torn.ending.exited);
    EXPECT_EQ(torn.ending.code, 0) << torn.err;
    EXPECT_EQ(torn.err, "velmora: input recording torn.txt: its last line, " + std::to_string(lines) +
                            ", is a frame cut short (no newline at its end); the replay leaves it out and plays the 39 whole "
                            "frames before it.\n");
    const Run stopped = Velmora({"play", "--replay", "run.txt", "--frames", "39"});
    EXPECT_TRUE(stopped.ending.exited && stopped.ending.code == 0) << stopped.err;
    EXPECT_NE(torn.out.find("Run ended after 39 frames."), std::string::npos) << torn.out;
    EXPECT_EQ(torn.out, stopped.out);
}

// A run killed while it writes its recording's head, the head large (a preference file of 13 MB) so
// that the kill comes in the middle of its write: whatever the kill left, a head cut short is refused
// naming its last line and nothing is saved, and a whole one replays.
TEST_F(TornRecording, ARunKilledWhileWritingItsHeadLeavesARecordingThatIsRefusedOrWhole) {
    constexpr int Scores = 600000;
    std::string big = "VelmoraPreferences 1\n";
    for (int i = 0; i < Scores; ++i) big += "i\tscore." + std::to_string(1000000 + i) + "\t" + std::to_string(7 * i + 1) + "\n";
    Write("big.txt", big);
    VelmoraProcess killed({.arguments = {"play", "--prefs", "big.txt", "--record", "run.txt", "--frames", "1000000", "--quiet"},
                           .directory = folder});
    ASSERT_TRUE(killed.Started());
    // The recorder makes the file empty and fills it with the head in one write. A bound on a run
    // that never gets there, not a timing.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(300);
    const auto begun = [&] {
        std::error_code ec;
        const std::uintmax_t size = fs::file_size(folder / "run.txt", ec);
        return !ec && size > 0;
    };
    while (std::chrono::steady_clock::now() < until && !begun()) std::this_thread::yield();
    killed.Signal(SIGKILL);
    const VelmoraProcess::Ending ending = killed.Wait();
    ASSERT_FALSE(ending.exited) << killed.Err();
    EXPECT_EQ(ending.signal, SIGKILL);
    EXPECT_EQ(ReadAll(folder / "big.txt"), big);

    const std::string left = ReadAll(folder / "run.txt");
    ASSERT_FALSE(left.empty());
    const Run replay = Velmora({"play", "--replay", "run.txt", "--prefs", "replay-prefs.txt", "--frames", "1", "--quiet"});
    EXPECT_TRUE(replay.ending.exited);
    if (left.find("\n# end of head: " + std::to_string(Scores + 1) + " lines of preferences\n") != std::string::npos) {
        EXPECT_EQ(replay.ending.code, 0) << replay.err;
        EXPECT_TRUE(fs::exists(folder / "replay-prefs.txt"));
        return;
    }
    const std::size_t newlines = static_cast<std::size_t>(std::count(left.begin(), left.end(), '\n'));
    const std::string why = left.back() == '\n'
                                ? "line " + std::to_string(newlines) + ": the recording ends there, before the end of its head"
                                : "line " + std::to_string(newlines + 1) +
                                      ": cut short (no newline at its end), so the recording's head is not whole";
    EXPECT_EQ(replay.ending.code, 1);
    EXPECT_EQ(replay.err, "velmora: input recording run.txt: " + why + "\nvelmora: the game could not start.\n");
    EXPECT_FALSE(fs::exists(folder / "replay-prefs.txt"));
}

}  // namespace
