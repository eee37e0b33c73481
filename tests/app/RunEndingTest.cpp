// How a run ends when its transcript cannot be written or a signal asks it to end, started as a user
// starts it from a shell. A stdout that takes nothing (a full disk) fails the run, which ends at the
// next frame and still saves its preferences and closes its recording; a closed one is refused
// before anything is made; the help is no exception. SIGINT and SIGTERM end the run between two
// frames as any end ends it: the transcript ends on its last line, whole, the preference file reads
// back, and the recording made alongside replays the run.
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/PreferenceStore.h"
#include "engine/input/InputReplay.h"
#include "tests/app/support/PlayCommand.h"
#include "tests/app/support/VelmoraProcess.h"
#include "tests/engine/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using AppTest::ReadAll;
using AppTest::VelmoraProcess;

class RunEnding : public ::testing::Test {
protected:
    // The retry example's turret level, lost and played again from its end-of-level menu's Replay,
    // over and over: a run that goes on printing for RetriesFrames frames unless something ends it.
    std::vector<std::string> EndlessRetries() {
        std::ifstream example(VELMORA_APP_SCRIPTS "/level-loop-retry.txt");
        std::vector<std::string> steps;
        for (std::string line; std::getline(example, line);)
            if (!line.empty() && line[0] != '#') steps.push_back(line);
        // From the wait for the lost level's menu on, the example ends where it began the level again.
        const auto again = std::find(steps.begin(), steps.end(), "hold 44.5");
        EXPECT_NE(again, steps.end()) << "the example no longer waits for the level's end as it did";
        std::ofstream script(folder / "retries.txt");
        for (auto step = steps.begin(); step != again; ++step) script << *step << "\n";
        for (int round = 0; round < Rounds; ++round)
            for (auto step = again; step != steps.end(); ++step) script << *step << "\n";
        return {"--game", "1", "--script", "retries.txt", "--frames", std::to_string(RetriesFrames)};
    }
    VelmoraProcess::Launch Launch(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), "play");
        arguments.insert(arguments.end(), {"--prefs", "prefs.txt", "--record", "run.txt"});
        return {.arguments = arguments, .directory = folder};
    }
    // The preference file as a later run reads it.
    void ExpectPreferencesReadBack() const {
        std::string why;
        EXPECT_TRUE(Engine::PreferenceStore::FromText(ReadAll(folder / "prefs.txt"), why)) << why;
        EXPECT_FALSE(fs::exists(folder / "prefs.txt.tmp"));
    }
    std::size_t RecordedFrames() const {
        std::string why;
        const auto recording = Engine::InputReplay::Load(folder / "run.txt", why);
        EXPECT_TRUE(recording) << why;
        return recording ? recording->FrameCount() : 0;
    }

    // Some 3,400 frames each, some 0.1 s of a test machine's time.
    static constexpr int Rounds = 300;
    static constexpr std::size_t RetriesFrames = 1000000;
    const EngineTest::TempFolder made{"ending"};
    const fs::path& folder = made.Path();
};

TEST_F(RunEnding, AStdoutThatTakesNothingFailsTheRunWhichStillSavesAndRecords) {
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        // What it prints fits in the stream's buffer: lost only when the run flushes it at its end.
        {"a short run", {"--frames", "100"}},
        {"a run that would go on", EndlessRetries()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VelmoraProcess::Launch launch = Launch(c.arguments);
        launch.stdoutPath = "/dev/full";
        std::string err;
        const auto ending = VelmoraProcess::Run(launch, nullptr, &err);
        EXPECT_TRUE(ending.exited);
        EXPECT_EQ(ending.code, 3);
        EXPECT_EQ(err, "velmora: the transcript could not be written: No space left on device.\n");
        ExpectPreferencesReadBack();
        const std::size_t frames = RecordedFrames();
        EXPECT_GT(frames, 0u);
        // It ended once a line was lost, not once its frames were run.
        EXPECT_LT(frames, RetriesFrames);
    }
}

TEST_F(RunEnding, HelpThatStdoutCannotTakeFails) {
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--help"}, {"play", "--help"}}) {
        std::string err;
        const auto ending =
            VelmoraProcess::Run({.arguments = arguments, .directory = folder, .stdoutPath = fs::path("/dev/full")}, nullptr, &err);
        EXPECT_TRUE(ending.exited);
        EXPECT_EQ(ending.code, 1) << arguments.back();
        EXPECT_EQ(err, "velmora: the help could not be written: No space left on device.\n");
    }
}

TEST_F(RunEnding, AClosedStdoutIsRefusedBeforeAnythingIsMade) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"play", "--frames", "100", "--prefs", "prefs.txt"}, {"play", "--help"}}) {
        std::string err;
        const auto ending = VelmoraProcess::Run({.arguments = arguments, .directory = folder, .closeStdout = true}, nullptr, &err);
        EXPECT_TRUE(ending.exited);
        EXPECT_EQ(ending.code, 1) << arguments.back();
        EXPECT_EQ(err, "velmora: stdout is closed, so nothing it prints could be written; nothing was run.\n");
        EXPECT_TRUE(fs::is_empty(folder));
    }
}

TEST_F(RunEnding, SigintOrSigtermEndsTheRunBetweenTwoFramesAsAnyEndEndsIt) {
    struct Case {
        int signal;
        const char* name;
        int code;
    };
    for (const Case& c : {Case{SIGINT, "SIGINT", 130}, Case{SIGTERM, "SIGTERM", 143}}) {
        SCOPED_TRACE(c.name);
        std::string out;
        {
            VelmoraProcess run(Launch(EndlessRetries()));
            ASSERT_TRUE(run.Started());
            // Mid-round: the level lost once and begun again, and the run prints on.
            ASSERT_TRUE(run.WaitForOutput("End-of-level menu: Replay chosen.")) << run.Err();
            run.Signal(c.signal);
            const auto ending = run.Wait();
            EXPECT_TRUE(ending.exited) << "killed by " << ending.signal;
            EXPECT_EQ(ending.code, c.code);
            EXPECT_EQ(run.Err(), "velmora: the run was interrupted by " + std::string(c.name) + ".\n");
            out = run.Out();
        }
        const std::size_t frames = RecordedFrames();
        ASSERT_GT(frames, 0u);
        EXPECT_LT(frames, RetriesFrames);
        // Its last line whole, and the run's end.
        ASSERT_GT(out.size(), 1u);
        const std::size_t last = out.rfind('\n', out.size() - 2) + 1;
        EXPECT_EQ(out.substr(last),
                  fmt::format("[{0:6}] info    Run ended after {0} frames (interrupted by {1}).\n", frames, c.name));
        ExpectPreferencesReadBack();

        // The replay plays the run again, to the frame it ended at, and saves what it saved.
        std::string replayed, err;
        const auto replay = VelmoraProcess::Run(
            {.arguments = {"play", "--replay", "run.txt", "--prefs", "replayed-prefs.txt"}, .directory = folder}, &replayed, &err);
        EXPECT_EQ(replay.code, 0) << err;
        EXPECT_EQ(replayed, out.substr(0, last) + fmt::format("[{0:6}] info    Run ended after {0} frames.\n", frames));
        EXPECT_EQ(ReadAll(folder / "replayed-prefs.txt"), ReadAll(folder / "prefs.txt"));
        for (const char* file : {"prefs.txt", "run.txt", "replayed-prefs.txt"}) fs::remove(folder / file);
    }
}

}  // namespace
