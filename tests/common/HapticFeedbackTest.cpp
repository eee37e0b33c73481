// Haptic patterns on game time: a pulse a frame at the curve's strength, following the timeline's
// clocks, and strength 0 while the game is paused.
#include <gtest/gtest.h>

#include <vector>

#include "common/HapticFeedback.h"
#include "common/time/VelmoraClockController.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "framework/app/TimeManager.h"
#include "framework/input/ControllerInputs/HapticA.h"
#include "framework/input/InputManager.h"
#include "tests/common/support/GameWorld.h"

namespace {

// Keeps every pulse it sends to the device.
class RecordingHaptic final : public Common::HapticFeedback {
public:
    // One pulse as handed to Pulse: the duration in seconds of timeline time and the strength read
    // from the curve, kept in sending order so that an index can be turned back into a frame.
    struct Sent {
        float duration, strength;
    };
    std::vector<Sent> sent;

protected:
    // Records first, then passes the call on, so the base class still drives the device. This
    // relies on the base sending its pulses through this virtual method, the zero ones of a pause
    // included.
    void Pulse(float duration, float strength) override {
        sent.push_back({duration, strength});
        HapticFeedback::Pulse(duration, strength);
    }
};

class Haptics : public CommonTest::GameWorld {
protected:
    // The controller is marked connected before the level is reached. A failed ASSERT in SetUp
    // makes GoogleTest skip the test body, so the tests can use the game manager and the level
    // clock without checking for them.
    void SetUp() override {
        auto& controller = world.GetSubsystem<Engine::InputSystem>().Frame().controller;
        controller.connectionState = Engine::ControllerConnectionState::Connected;
        ASSERT_TRUE(ReachLevel(5));
    }
    // Builds the object inactive so that timeline, game manager, hand and curve are all in place
    // when it activates. The curve falls from 1 to 0 over a quarter second, a slope of -4, which
    // is why the tangents on both sides of that stretch are -4. The world owns the object; the
    // returned reference is good until it is destroyed.
    RecordingHaptic& Make(Common::HapticFeedback::Hand hand, bool withTimeline, const char* clock = "Level") {
        Engine::GameObject& object = world.CreateGameObject("Haptic");
        object.SetActive(false);
        if (withTimeline) object.AddComponent<Engine::Timeline>().SetGlobalClockKey(clock);
        auto& haptic = object.AddComponent<RecordingHaptic>();
        haptic.gameManager.Reset(CurrentGameManager());
        haptic.hand = hand;
        // Full strength for a quarter second, then down to nothing at half a second.
        haptic.hapticCurve = Engine::AnimationCurve({{0.0f, 1.0f, 0.0f, 0.0f}, {0.25f, 1.0f, 0.0f, -4.0f}, {0.5f, 0.0f, -4.0f, 0.0f}});
        object.SetActive(true);
        return haptic;
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) world.Step();
    }
    // Timelines made with the key "Level" follow this clock, so scaling it stretches or shortens
    // their patterns. The clock outlives a single haptic, so a test that changes the scale puts it
    // back.
    Engine::GlobalClock& LevelClock() {
        return *app->TimeManager()->GetClockController<Common::Time::VelmoraClockController>().LevelClock();
    }
};

TEST_F(Haptics, APatternPlaysItsCurveOncePerActivationOnTheTimelinesTime) {
    // At 60 frames a second the half-second curve is sampled at 0/60 to 30/60, which is 31 pulses.
    // At half speed the timeline advances 1/120 s a frame, so the samples run from 0/120 to
    // 60/120, which is 61.
    struct Row {
        const char* name;
        float levelScale;
        int frames;  // frames the pattern lasts
    } rows[] = {{"normal speed", 1.0f, 31}, {"half speed lasts twice as long", 0.5f, 61}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        LevelClock().SetLocalTimeScale(r.levelScale);
        RecordingHaptic& haptic = Make(Common::HapticFeedback::Hand::Right, true);
        ASSERT_TRUE(haptic.Activated());
        haptic.ActivateHaptic();
        haptic.ActivateHaptic();  // the same frame: one pattern
        int frames = 0;
        // The bound turns a pattern that never ends into a failed count instead of a hung test.
        while (haptic.IsPlaying() && frames < 1000) {
            world.Step();
            ++frames;
        }
        EXPECT_EQ(frames, r.frames);
        ASSERT_EQ(static_cast<int>(haptic.sent.size()), r.frames) << "one at activation, then one a frame";
        EXPECT_FLOAT_EQ(haptic.sent.front().strength, 1.0f);
        // The middle index falls on the last flat point in both rows: 31 / 2 = 15 gives 15/60 =
        // 0.25 s, and 61 / 2 = 30 gives 30/120 = 0.25 s.
        EXPECT_NEAR(haptic.sent[haptic.sent.size() / 2].strength, 1.0f, 0.05f) << "the flat first half";
        EXPECT_NEAR(haptic.sent.back().strength, 0.0f, 0.05f);
        // Index 1 is the first pulse sent from a frame; index 0 came from the activation call. The
        // expected durations are 1/60 s and 1/120 s.
        EXPECT_NEAR(haptic.sent[1].duration, r.levelScale / 60.0f, 1e-6) << "a pulse lasts the timeline's frame";
        haptic.ActivateHaptic();
        EXPECT_TRUE(haptic.IsPlaying()) << "ended by itself, so it can start again";
        haptic.StopHaptic();
        world.Destroy(haptic.GetGameObject());
    }
    LevelClock().SetLocalTimeScale(1.0f);
}

TEST_F(Haptics, WhileTheGameIsPausedTheHandGetsZeroAndThePatternResumesWhereItStopped) {
    RecordingHaptic& haptic = Make(Common::HapticFeedback::Hand::Right, true, "Root");
    haptic.ActivateHaptic();
    Steps(20);  // into the falling half of the curve
    // One pulse at activation and one for each of the 20 frames, so the paused pulses take up
    // indexes 21 to 40.
    ASSERT_EQ(haptic.sent.size(), 21u);
    CurrentGameManager()->SetIsPaused(true);
    Steps(20);
    ASSERT_EQ(haptic.sent.size(), 41u) << "strength 0 every paused frame";
    for (std::size_t i = 21; i < 41; ++i) EXPECT_EQ(haptic.sent[i].strength, 0.0f) << i;
    CurrentGameManager()->SetIsPaused(false);
    int frames = 0;
    while (haptic.IsPlaying() && frames < 100) {
        world.Step();
        ++frames;
    }
    // 21 of the 31 pulses were sent before the pause, which leaves 10. More would mean that the
    // pattern started over, fewer that its time ran on while paused.
    EXPECT_EQ(frames, 10);

    // Leaving the paused pulses out, the pattern is the curve at every frame of its own time.
    std::vector<float> pattern;
    // With indexes 21 to 40 cut out, position k in the joined list is the pulse at k/60 s of the
    // pattern's own time. For k = 24 that is 0.4 s, where the curve gives 1 - 4 * 0.15 = 0.4.
    for (std::size_t i = 0; i < haptic.sent.size(); ++i)
        if (i < 21 || i >= 41) pattern.push_back(haptic.sent[i].strength);
    ASSERT_EQ(pattern.size(), 31u);
    for (int k = 0; k <= 30; ++k) EXPECT_NEAR(pattern[k], haptic.hapticCurve.Evaluate(k / 60.0f), 1e-4) << k;
    EXPECT_LT(pattern[22], pattern[20]) << "the curve is falling there";

    // The right hand has to resolve to the very HapticA object the input manager gives out, so
    // pointers are compared.
    auto* device = app->InputManager()->GetInput<QuorvexVR::Application::Input::ControllerInputs::HapticA>();
    EXPECT_EQ(haptic.HapticDevice(), device);
}

TEST_F(Haptics, ASceneWithoutATimelineOrAHandOrACurveStaysQuiet) {
    Engine::Log::Clear();
    struct Row {
        Common::HapticFeedback::Hand hand;
        bool timeline;
        const char* error;
    } rows[] = {
        {Common::HapticFeedback::Hand::Right, false, "Missing Timeline Component"},
        {Common::HapticFeedback::Hand::Default, true, "Require Hand Selection"},
    };
    for (const Row& r : rows) {
        Engine::Log::Clear();
        RecordingHaptic& haptic = Make(r.hand, r.timeline);
        EXPECT_FALSE(haptic.Activated());
        haptic.ActivateHaptic();
        Steps(2);
        EXPECT_TRUE(haptic.sent.empty());
        // Compares the whole error list, so activating the object and then calling ActivateHaptic
        // on it may report the problem only once between them.
        EXPECT_EQ(Engine::Log::Lines(Engine::LogLevel::Error), std::vector<std::string>{r.error});
    }
    Engine::Log::Clear();
    RecordingHaptic& empty = Make(Common::HapticFeedback::Hand::Left, true);
    // The curve is emptied after activation, so the timeline and hand checks have already passed
    // and the one error expected below comes from the missing curve, however often the haptic is
    // started.
    empty.hapticCurve = Engine::AnimationCurve();
    empty.ActivateHaptic();
    empty.ActivateHaptic();
    Steps(2);
    EXPECT_TRUE(empty.sent.empty());
    EXPECT_EQ(Engine::Log::Lines(Engine::LogLevel::Error).size(), 1u);
}

}  // namespace
