// Recording a run's input and replaying it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputFrameText.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/InputReplay.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"

namespace Engine {
namespace {

struct Seen {
    ControllerState controller;
    Vector3 headPosition;
    Quaternion headRotation;
    bool escape;
    bool operator==(const Seen&) const = default;
};

std::filesystem::path TempFile(const std::string& name) {
    return std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".txt");
}

// Runs `frames` frames with the given source set up, returning what the devices reported.
template <class Setup>
std::vector<Seen> RunWith(int frames, Setup setup) {
    World world;
    InputSystem& input = world.GetSubsystem<InputSystem>();
    setup(input);
    std::vector<Seen> seen;
    for (int i = 0; i < frames; ++i) {
        world.Step();
        seen.push_back({input.Controller().Device(), input.Head().LocalPosition(), input.Head().LocalRotation(),
                        input.Keys().GetKeyDown(KeyCode::Escape)});
    }
    input.StopRecording();
    return seen;
}

TEST(InputRecording, AReplayReportsExactlyWhatTheRecordedRunReported) {
    const auto path = TempFile("velmora-recording");
    const char* script =
        "connect\naim 0.3 0.7 1 0.4\nswipe 0.2 0.8 0.7 0.1 0.2\nlook -1 0.2 1 0.3\nrecenter\n"
        "press\naim -0.5 -0.2 1 0.25\nrelease\nkey Escape\napp 0.1\nhandedness left\nhold 0.2\n";
    const auto recorded = RunWith(120, [&](InputSystem& input) {
        std::string error;
        input.SetSource(InputScript::Parse(script, error));
        ASSERT_TRUE(input.StartRecording(path));
    });
    const auto replayed = RunWith(120, [&](InputSystem& input) {
        std::string error;
        auto replay = InputReplay::Load(path, error);
        ASSERT_TRUE(replay) << error;
        EXPECT_EQ(replay->FrameCount(), 120u);
        input.SetSource(std::move(replay));
    });
    ASSERT_EQ(recorded.size(), replayed.size());
    for (std::size_t i = 0; i < recorded.size(); ++i) EXPECT_TRUE(recorded[i] == replayed[i]) << "frame " << i + 1;
    // The run did move: the replay is not trivially equal.
    EXPECT_FALSE(recorded[10] == recorded[40]);
    std::filesystem::remove(path);
}

TEST(InputRecording, FrameTextReadsBackBitForBit) {
    InputFrame frame;
    frame.controller.connectionState = ControllerConnectionState::Connecting;
    frame.controller.handedness = ControllerHandedness::Error;
    frame.controller.isTouching = true;
    frame.controller.touchPos = Vector2(0.1f, 1.0f / 3.0f);
    frame.controller.orientation = Quaternion(0.7071068f, -0.0f, 1e-30f, std::numeric_limits<float>::denorm_min());
    frame.controller.gyro = Vector3(-123.456f, 3.4e38f, 0.0f);
    frame.headPosition = Vector3(1e-7f, -2.5f, 0.3f);
    frame.recenter = true;
    frame.AddKeyDown(KeyCode::Escape);
    frame.AddKeyDown(KeyCode::T);
    long long number = 0;
    InputFrame back;
    ASSERT_TRUE(InputFrameText::Read(InputFrameText::Write(42, frame), number, back));
    EXPECT_EQ(number, 42);
    EXPECT_TRUE(back == frame);
    EXPECT_TRUE(std::signbit(back.controller.orientation.x));
}

TEST(InputRecording, RefusesTextThatIsNotARecording) {
    const std::string header(InputRecorder::Header);
    InputFrame still;
    const std::string one = InputFrameText::Write(1, still);
    const std::string two = InputFrameText::Write(2, still);
    const std::string three = InputFrameText::Write(3, still);
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {one + "\n", "not an input recording (no header line)"},
        {"", "not an input recording (no header line)"},
        {header + "\n" + one + "\n" + three + "\n", "line 3: frame 3 where frame 2 was due"},
        {header + "\n" + one + " x\n", "line 2: not a recorded frame"},
        {header + "\n" + "1 7 0 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 1 0\n", "line 2: not a recorded frame"},
        {header + "\n" + "1 3 0 1 0.5\n", "line 2: not a recorded frame"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(InputReplay::Parse(c.text, error), nullptr) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
    std::string error;
    EXPECT_TRUE(InputReplay::Parse(header + "\r\n" + one + "\r\n" + two + "\n", error)) << error;
}

TEST(InputRecording, AFileThatCannotBeCreatedIsReported) {
    Log::Clear();
    World world;
    InputSystem& input = world.GetSubsystem<InputSystem>();
    const auto path = std::filesystem::temp_directory_path() / "velmora-no-such-dir" / "x" / "rec.txt";
    EXPECT_FALSE(input.StartRecording(path));
    EXPECT_FALSE(input.IsRecording());
    EXPECT_TRUE(Log::Contains("Could not create the input recording " + path.string()));
}

TEST(InputRecording, AfterTheLastFrameTheDevicesStayAsRecordedButEventsEnd) {
    InputFrame last;
    last.controller.connectionState = ControllerConnectionState::Connected;
    last.AddKeyDown(KeyCode::Escape);
    World world;
    InputSystem& input = world.GetSubsystem<InputSystem>();
    input.SetSource(std::make_unique<InputReplay>(std::vector<InputFrame>{last}));
    world.Step();
    EXPECT_TRUE(input.Keys().GetKeyDown(KeyCode::Escape));
    world.Step();
    EXPECT_FALSE(input.Keys().GetKeyDown(KeyCode::Escape));
    EXPECT_EQ(input.Controller().Device().connectionState, ControllerConnectionState::Connected);
    EXPECT_TRUE(input.Source()->Finished());
}

}  // namespace
}  // namespace Engine
