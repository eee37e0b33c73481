// A scripted run recorded through the play options and replayed from its recording prints the same
// transcript.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/Content.h"
#include "app/InputSetup.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "tests/engine/support/TempPath.h"

namespace {

// Stands in for whatever the game makes of its input: logs every change the devices report.
class InputEcho : public Engine::Component {
public:
    // Turns the whole input state into one line per frame and logs it only when it differs from
    // the last, so the transcript holds changes rather than every frame.
    void Tick() override {
        Engine::InputSystem& input = *Engine::Input::System();
        const Engine::ControllerState& c = input.Controller().Device();
        // Rotating the forward vector gives a direction, which is easier to read and compare than
        // a quaternion.
        const Engine::Vector3 gaze = input.Head().LocalRotation() * Engine::Vector::Forward();
        const Engine::Vector3 aim = c.orientation * Engine::Vector::Forward();
        // Three decimals also set what counts as a change: a movement too small to alter the
        // printed digits is not logged.
        const std::string line = fmt::format(
            "controller {0} hand {1} touch {2} ({3:.3f}, {4:.3f}) click {5} app {6} aim ({7:.3f}, {8:.3f}, {9:.3f}) gaze ({10:.3f}, "
            "{11:.3f}, {12:.3f})",
            static_cast<int>(c.connectionState), static_cast<int>(c.handedness), c.isTouching, c.touchPos.x, c.touchPos.y,
            c.clickButtonState, c.appButtonState, aim.x, aim.y, aim.z, gaze.x, gaze.y, gaze.z);
        if (line != last) Engine::Log::Info(line);
        last = line;
        // Kept apart from the comparison above, because a key press is not part of that line and
        // would otherwise go unnoticed.
        if (Engine::Input::GetKeyDown(Engine::KeyCode::Escape)) Engine::Log::Info("back key");
    }

private:
    std::string last;
};

std::filesystem::path Temp(const std::string& name) {
    return EngineTest::UniqueTempPath(name);
}

// Plays one session in a fresh world and returns what it logged. Both runs go through here, so
// they differ in nothing but their input options.
std::vector<std::string> Transcript(const Velmora::App::PlayOptions& options, int frames) {
    Engine::Log::Clear();
    std::vector<std::string> transcript;
    {
        Engine::World world;
        // Each line carries its frame number, so an event replayed even one frame late makes the
        // transcripts differ.
        Engine::Log::SetEcho([&](const Engine::LogEntry& entry) {
            transcript.push_back(fmt::format("[{0}] {1}", world.GetTime().frameCount, entry.text));
        });
        Velmora::App::RegisterContent(world);
        EXPECT_TRUE(Velmora::App::BeginPlay(world, options));
        world.CreateGameObject("InputEcho").AddComponent<InputEcho>();
        world.RunFrames(frames);
        // Marks the last frame in the transcript, so both runs must also end on the same frame
        // count.
        Engine::Log::Info("end");
    }
    // The echo refers to locals of this function, so it is removed before they go.
    Engine::Log::SetEcho(nullptr);
    return transcript;
}

TEST(PlayInput, AReplayedRunPrintsTheRecordedRunsTranscript) {
    const auto script = Temp("script.txt");
    const auto recording = Temp("recording.txt");
    // The stream is a temporary and closes at the end of the statement, so the script is complete
    // on disk before the run opens it.
    std::ofstream(script) << "# a short session\nconnect\nlook 0.5 0.2 1 0.5\naim 0.4 -0.3 1 0.4\n"
                             "swipe 0.2 0.5 0.9 0.5 0.2\nclick 0.1\nrecenter\napp 0.2\nkey Escape\n"
                             "handedness left\nhold 0.3\ndisconnect\n";
    Velmora::App::PlayOptions recordRun;
    recordRun.script = script.string();
    recordRun.record = recording.string();
    // Has to finish before the replay starts, which reads the file this run writes.
    const auto recorded = Transcript(recordRun, 240);

    Velmora::App::PlayOptions replayRun;
    // No script is given, so the recording alone supplies the input.
    replayRun.replay = recording.string();
    const auto replayed = Transcript(replayRun, 240);

    EXPECT_EQ(recorded, replayed);
    // The run is not idle: it saw the swipe, the back key and the disconnect.
    auto has = [&](const std::string& part) {
        for (const auto& line : recorded)
            if (line.find(part) != std::string::npos) return true;
        return false;
    };
    // This is where the scripted swipe ends: it goes from (0.2, 0.5) to (0.9, 0.5).
    EXPECT_TRUE(has("touch true (0.900, 0.500)"));
    EXPECT_TRUE(has("back key"));
    // Both values appear together only after the script's last steps: hand 1 follows the switch to
    // left, controller 0 the disconnect.
    EXPECT_TRUE(has("controller 0 hand 1"));
    std::filesystem::remove(script);
    std::filesystem::remove(recording);
}

TEST(PlayInput, UnreadableOrConflictingInputFilesStopTheRun) {
    const auto script = Temp("bad-script.txt");
    // The first step is valid, so the script is refused for its second line.
    std::ofstream(script) << "connect\nfly 1 2 3\n";
    const auto notARecording = Temp("not-a-recording.txt");
    std::ofstream(notARecording) << "connect\n";
    struct Case {
        std::string script, replay, record;
    };
    // In order: a script with an unknown step, a replay file that is no recording, a replay file
    // that does not exist, a script and a replay given together, and a recording to be written
    // into a folder that does not exist.
    const Case cases[] = {
        {script.string(), "", ""},
        {"", notARecording.string(), ""},
        {"", EngineTest::UniqueTempPath("missing-recording.txt").string(), ""},
        {notARecording.string(), notARecording.string(), ""},
        {"", "", (EngineTest::UniqueTempPath("no-dir") / "x" / "rec.txt").string()},
    };
    for (const Case& c : cases) {
        // A new world for each case, so no input source carries over from the one before.
        Engine::World world;
        Velmora::App::PlayOptions options;
        options.script = c.script;
        options.replay = c.replay;
        options.record = c.record;
        EXPECT_FALSE(Velmora::App::ConfigureInput(world, options)) << c.script << c.replay << c.record;
    }
    std::filesystem::remove(script);
    std::filesystem::remove(notARecording);
}

}  // namespace
