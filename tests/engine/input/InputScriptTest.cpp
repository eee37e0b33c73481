// The scripted input source, played through a world's input module frame by frame.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/ControllerSdk.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/input/InputSystem.h"

namespace Engine {
namespace {

// 1/64 s frames are exact in binary, so "after 0.25 s" is exactly 16 frames.
WorldSettings Frames64() {
    // The frame numbers the tests expect rest on this length: 0.0625 s is 4 frames, 0.125 s is 8
    // and 0.5 s is 32, so a change here shifts them.
    WorldSettings s;
    s.frameDelta = 1.0 / 64.0;
    return s;
}

// Gives each test its own world with 1/64 s frames. A test calls Play to install a script, then
// steps the world through Run or by hand; the script moves on only as frames are stepped.
class ScriptRun : public ::testing::Test {
protected:
    // The world is a member, so it is already built when the body runs, and the log is emptied
    // after its construction.
    ScriptRun() : world(Frames64()) { Log::Clear(); }

    // Parses the text and makes the result the input module's source. It returns void because
    // ASSERT_TRUE can only be used in a void function; a parse error is printed with the failure.
    // The script is moved away here, so tests reach it afterwards through input().Source().
    void Play(const std::string& text) {
        std::string error;
        auto script = InputScript::Parse(text, error);
        ASSERT_TRUE(script) << error;
        input().SetSource(std::move(script));
    }
    InputSystem& input() { return world.GetSubsystem<InputSystem>(); }
    const ControllerState& device() { return input().Controller().Device(); }

    // Steps `frames` frames and returns the device state seen in each.
    std::vector<ControllerState> Run(int frames) {
        std::vector<ControllerState> seen;
        for (int i = 0; i < frames; ++i) {
            world.Step();
            // device() is a reference to live state that the next step may change, so a copy is
            // stored. Entry i holds what was seen after step i + 1.
            seen.push_back(device());
        }
        return seen;
    }

    World world;
};

// Frame numbers (1-based) in which `flag` was set.
template <class F>
std::vector<int> FramesWhere(const std::vector<ControllerState>& run, F flag) {
    std::vector<int> frames;
    // The index is shifted by one, so run[0] counts as frame 1 and the result compares directly
    // with Range.
    for (std::size_t i = 0; i < run.size(); ++i)
        if (flag(run[i])) frames.push_back(static_cast<int>(i) + 1);
    return frames;
}

// Both ends are included: Range(17, 32) is 16 frames, which is 0.25 s. If first is greater than
// last the result is empty.
std::vector<int> Range(int first, int last) {
    std::vector<int> out;
    for (int i = first; i <= last; ++i) out.push_back(i);
    return out;
}

TEST_F(ScriptRun, StepsFollowOneAnotherOnTheFrameClock) {
    // connect and hold start in frame 1; hold 0.25 ends in frame 17, where the click presses; the
    // click holds 16 frames, releases in frame 33 and the app button goes down one frame later.
    Play("connect\nhold 0.25\nclick 0.25\napp 0.125\n");
    // The app button is held for 8 frames, 34 to 41, so 60 frames leave room for the script to run
    // out.
    const auto run = Run(60);
    EXPECT_EQ(run[0].connectionState, ControllerConnectionState::Connected);
    EXPECT_EQ(FramesWhere(run, [](const ControllerState& c) { return c.clickButtonState; }), Range(17, 32));
    // A click also counts as a touch, so both flags cover the same frames.
    EXPECT_EQ(FramesWhere(run, [](const ControllerState& c) { return c.isTouching; }), Range(17, 32));
    EXPECT_EQ(FramesWhere(run, [](const ControllerState& c) { return c.appButtonState; }), Range(34, 41));
    EXPECT_TRUE(input().Source()->Finished());
}

// Each click lasts 4 frames. The release takes a frame of its own, frame 5, before the second
// press in frame 6; without that gap the two would read as one press of 8 frames.
TEST_F(ScriptRun, TwoClicksInARowAreSeenAsTwoPresses) {
    Play("click 0.0625\nclick 0.0625\n");
    const auto run = Run(12);
    EXPECT_EQ(FramesWhere(run, [](const ControllerState& c) { return c.clickButtonState; }),
              (std::vector<int>{1, 2, 3, 4, 6, 7, 8, 9}));
}

TEST_F(ScriptRun, SwipeMovesEvenlyAndLiftsInTheFrameAfterItsEnd) {
    Play("swipe 0.1 0.5 0.9 0.5 0.125\ntouch 0.5 0.25\n");
    const auto run = Run(12);
    // Frames 1..9 touch (0.125 s is 8 frames after the first), frame 10 lifts, frame 11 touches anew.
    EXPECT_EQ(FramesWhere(run, [](const ControllerState& c) { return c.isTouching; }), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12}));
    EXPECT_FLOAT_EQ(run[0].touchPos.x, 0.1f);
    // Frame 5 is 4 of the 8 frames into the swipe: 0.1 + 0.8 * 4 / 8 = 0.5.
    EXPECT_FLOAT_EQ(run[4].touchPos.x, 0.5f);
    EXPECT_FLOAT_EQ(run[8].touchPos.x, 0.9f);
    EXPECT_FLOAT_EQ(run[10].touchPos.y, 0.25f);
    // A swipe ends by lifting the finger, which must not register as a click.
    EXPECT_FALSE(run[9].clickButtonState);
}

TEST_F(ScriptRun, AimTurnsEvenlyAndTheGyroReportsTheTurnRate) {
    // A quarter turn to the right in half a second: 180 degrees a second, pi radians a second.
    Play("aim 1 0 0 0.5\nhold 1\n");
    const auto run = Run(40);
    // The aim starts in frame 1, so run[16] is 16 frames or 0.25 s into the 0.5 s turn, half of 90
    // degrees. The end is reached at run[32].
    const Vector3 halfway = run[16] .orientation * Vector::Forward();
    EXPECT_NEAR(Vector::Angle(halfway, Vector::Forward()), 45.0f, 0.01f);
    const Vector3 end = run[32].orientation * Vector::Forward();
    EXPECT_NEAR(Vector::Angle(end, Vector::Right()), 0.0f, 0.01f);
    EXPECT_NEAR(run[10].gyro.y, Mathf::Pi, 1e-3f);
    // The whole rate lies on the y axis: the magnitude equals the y component, so x and z add
    // nothing.
    EXPECT_NEAR(Vector::Magnitude(run[10].gyro), Mathf::Pi, 1e-3f);
    // Frame 36 falls in the hold after the turn has ended, where the rate has to drop to exactly
    // zero rather than keep its last value.
    EXPECT_EQ(run[35].gyro, Vector::Zero());
}

// Steps without a duration share a frame: connect and handedness both show in frame 1. The hold
// covers 4 frames, so disconnect and the second handedness show together in frame 5, which is
// run[4].
TEST_F(ScriptRun, HandednessAndDisconnectReachTheDevice) {
    Play("connect\nhandedness left\nhold 0.0625\ndisconnect\nhandedness error\n");
    const auto run = Run(6);
    EXPECT_EQ(run[0].handedness, ControllerHandedness::Left);
    EXPECT_EQ(run[0].connectionState, ControllerConnectionState::Connected);
    EXPECT_EQ(run[4].connectionState, ControllerConnectionState::Disconnected);
    EXPECT_EQ(run[4].handedness, ControllerHandedness::Error);
}

TEST_F(ScriptRun, AKeyIsDownInOneFrameAndReleasedInTheNext) {
    // A key step does not delay the next one. Both keys go down in frame 3, after a hold of 2
    // frames, and come up in frame 4. The second hold also starts in frame 3, so P goes down again
    // in frame 5 and up in frame 6.
    Play("hold 0.03125\nkey Escape\nkey P\nhold 0.03125\nkey P\n");
    std::vector<int> down, up, pUp;
    for (int frame = 1; frame <= 8; ++frame) {
        world.Step();
        if (Input::GetKeyDown(KeyCode::Escape)) down.push_back(frame);
        if (Input::GetKeyUp(KeyCode::Escape)) up.push_back(frame);
        if (Input::GetKeyUp(KeyCode::P)) pUp.push_back(frame);
        // T is not in the script, so it must stay silent while other keys change.
        EXPECT_FALSE(Input::GetKeyDown(KeyCode::T));
        EXPECT_FALSE(Input::GetKeyUp(KeyCode::T));
    }
    EXPECT_EQ(down, std::vector<int>{3});
    EXPECT_EQ(up, std::vector<int>{4});
    // Two strokes of one key, each released once.
    EXPECT_EQ(pUp, (std::vector<int>{4, 6}));
}

TEST_F(ScriptRun, LookAndRecentreTurnTheHeadAndTheTrackedCamera) {
    GameObject& cameraObject = world.CreateGameObject("Camera");
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<Camera>();
    // A look without a duration takes effect at once, in frame 1. The first hold ends in frame 5,
    // where the recentre happens, and the second in frame 9, where the head turns to the old
    // forward.
    Play("look 1 0 0\nhold 0.0625\nrecenter\nhold 0.0625\nlook 0 0 1\n");
    world.Step();
    HeadTracker& head = input().Head();
    EXPECT_NEAR(Vector::Angle(head.LocalRotation() * Vector::Forward(), Vector::Right()), 0.0f, 0.01f);
    // The camera tagged MainCamera has to carry the same local rotation as the head after the
    // step.
    EXPECT_NEAR(Quat::Angle(cameraObject.GetTransform().LocalRotation(), head.LocalRotation()), 0.0f, 0.01f);
    // Brings the count to frame 6, one past the recentre; the later loop ends at frame 11, two
    // past the last look.
    for (int i = 0; i < 5; ++i) world.Step();
    // Re-centred while looking right: that heading is now forward.
    EXPECT_EQ(head.RecenterCount(), 1);
    EXPECT_NEAR(Vector::Angle(head.LocalRotation() * Vector::Forward(), Vector::Forward()), 0.0f, 0.01f);
    for (int i = 0; i < 5; ++i) world.Step();
    // Looking back at the old forward is now a quarter turn to the left.
    EXPECT_NEAR(Vector::Angle(head.LocalRotation() * Vector::Forward(), Vector::Left()), 0.0f, 0.01f);
    EXPECT_NEAR(Vector::Angle(cameraObject.GetTransform().LocalRotation() * Vector::Forward(), Vector::Left()), 0.0f, 0.01f);
}

TEST(InputScriptParse, RejectsMalformedStepsWithTheirLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"connect\njump\n", "line 2: unknown step 'jump'"},
        {"aim 1 2\n", "line 1: 'aim' takes X Y Z [SECONDS]"},
        {"touch 0.5 1.5\n", "line 1: pad positions run from 0 to 1"},
        {"# comment\n\nswipe 0 0 1 1 0\n", "line 3: a swipe takes a duration above 0"},
        {"hold -1\n", "line 1: a duration cannot be negative"},
        {"click nan\n", "line 1: 'click' takes SECONDS"},
        {"handedness both\n", "line 1: 'handedness' takes right, left or error"},
        {"key Space\n", "line 1: 'key' takes a key name or number"},
        {"connect now\n", "line 1: 'connect' takes no arguments"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(InputScript::Parse(c.text, error), nullptr) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(InputScriptParse, ReadsCommentsCaseAndOptionalDurations) {
    std::string error;
    // Covers upper and mixed case, a comment after a step, a leading tab and a last line without a
    // newline. The aim has no duration and reads as 0 seconds, while key 27 gives the same key as
    // the name Escape.
    auto script = InputScript::Parse("CONNECT   # the controller\n\taim 0 1 2\nLook 1 0 0 2.5\nkey 27\nrecenter", error);
    ASSERT_TRUE(script) << error;
    const auto& steps = script->Steps();
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0].kind, InputScript::StepKind::Connect);
    EXPECT_EQ(steps[1].seconds, 0.0);
    EXPECT_EQ(steps[2].seconds, 2.5);
    EXPECT_EQ(steps[3].key, KeyCode::Escape);
    EXPECT_EQ(steps[4].kind, InputScript::StepKind::Recenter);
}

}  // namespace
}  // namespace Engine
