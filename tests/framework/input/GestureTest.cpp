// Touchpad and trigger gestures: event order, taps, swipes, double taps, movement and position.
#include <gtest/gtest.h>

#include <cmath>

#include <fmt/format.h>

#include "framework/input/Providers/PressedInput.h"
#include "framework/input/Providers/TouchpadInput.h"
#include "tests/framework/input/support/InputFixture.h"

namespace InputTest {
namespace {

using In::Providers::TouchpadInput;

// Records every event of a touchpad (and optionally a trigger) with the values a handler would read.
class GestureLog {
public:
    // One list for all handlers of a log, so the order between different events, and between pad
    // and trigger, can be compared directly.
    Trace events;

    // Subscribes to every gesture the tests compare. The handlers hold a pointer to this log, so
    // it must stay at its address for as long as the pad can raise events.
    void Listen(TouchpadInput& pad) {
        Touch(pad.TouchStarted, "TouchStarted");
        Touch(pad.TouchedUpdated, "TouchedUpdated");
        Touch(pad.TouchEnded, "TouchEnded");
        Swipe(pad.TouchSwipedLeft, "TouchSwipedLeft");
        Swipe(pad.TouchSwipedRight, "TouchSwipedRight");
        Swipe(pad.TouchSwipedUp, "TouchSwipedUp");
        Swipe(pad.TouchSwipedDown, "TouchSwipedDown");
        Swipe(pad.TouchSwiped, "TouchSwiped");
        // Four decimals keep 0.2422 apart from the tap limit of 0.25, which two decimals would not
        // show clearly.
        pad.TouchTap += In::TouchTapDelegate::Make(this, "TouchTap", [this](In::InputType&, In::TouchTapArgs& a) {
            events.push_back(fmt::format("TouchTap {0:.4f}", a.DeltaTime));
        });
        pad.TouchDoubleTap += In::TouchDoubleTapDelegate::Make(this, "TouchDoubleTap", [this](In::InputType&, In::TouchDoubleTapArgs& a) {
            events.push_back(fmt::format("TouchDoubleTap {0:.4f}", a.DeltaTime));
        });
        Press(pad.PressStarted, "PressStarted");
        Press(pad.PressedUpdated, "PressedUpdated");
        Press(pad.PressEnded, "PressEnded");
        pad.PressSwiped += In::PressSwipeDelegate::Make(this, "PressSwiped", [this](In::InputType&, In::PressSwipeArgs&) {
            events.push_back("PressSwiped");
        });
        pad.PressTap += In::PressTapDelegate::Make(this, "PressTap", [this](In::InputType&, In::PressTapArgs&) { events.push_back("PressTap"); });
        pad.PressDoubleTap += In::PressDoubleTapDelegate::Make(this, "PressDoubleTap",
                                                              [this](In::InputType&, In::PressDoubleTapArgs&) { events.push_back("PressDoubleTap"); });
    }
    // The "Trigger." prefix keeps these entries distinct from the pad's press events when both go
    // into one log.
    void ListenTrigger(In::Providers::PressedInput& trigger) {
        Press(trigger.PressStarted, "Trigger.PressStarted");
        Press(trigger.PressedUpdated, "Trigger.PressedUpdated");
        Press(trigger.PressEnded, "Trigger.PressEnded");
        trigger.PressTap += In::PressTapDelegate::Make(this, "TriggerTap", [this](In::InputType&, In::PressTapArgs&) { events.push_back("Trigger.PressTap"); });
    }
    // Only the entries starting with `prefix`.
    Trace Only(const std::string& prefix) const {
        Trace out;
        // Searching backwards from position 0 can match only at the start of the entry. "TouchTap"
        // therefore does not pick up "TouchDoubleTap".
        for (const auto& e : events)
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }

private:
    // Adding 0.0f turns a negative zero into a plain zero; otherwise a centred finger could print
    // as -0.00 and fail the text comparison.
    void Touch(Engine::Event<In::InputType&, In::TouchArgs&>& e, const char* name) {
        e += In::TouchDelegate::Make(this, name, [this, name](In::InputType&, In::TouchArgs& a) {
            events.push_back(fmt::format("{0} {1} ({2:.2f}, {3:.2f})", name, a.IsTouched, a.Position.x + 0.0f, a.Position.y + 0.0f));
        });
    }
    // Logs only the length of the movement; the direction is told by which event was raised.
    void Swipe(Engine::Event<In::InputType&, In::TouchSwipeArgs&>& e, const char* name) {
        e += In::TouchSwipeDelegate::Make(this, name, [this, name](In::InputType&, In::TouchSwipeArgs& a) {
            events.push_back(fmt::format("{0} {1:.3f}", name, glm::length(a.Delta)));
        });
    }
    void Press(Engine::Event<In::InputType&, In::PressArgs&>& e, const char* name) {
        e += In::PressDelegate::Make(this, name, [this, name](In::InputType&, In::PressArgs& a) {
            events.push_back(fmt::format("{0} {1} ({2:.2f}, {3:.2f})", name, a.IsPressed, a.Position.x + 0.0f, a.Position.y + 0.0f));
        });
    }
};

class GestureTest : public InputFixture {
protected:
    // Events raised while connecting are cleared at the end, so every test starts with an empty
    // log at 0.5 s and no finger on the pad.
    GestureTest() {
        log.Listen(Get<Controls::TouchpadA>());
        Connect();
        StepTo(0.5);
        log.events.clear();
    }
    // The finger at pad point (x, y) over the frames ending at the given times, lifted at `release`.
    void Contact(std::initializer_list<std::pair<double, Engine::Vector2>> path, double release) {
        // The finger is placed before time advances, because the frame that ends at the given time
        // is the one that reads it.
        for (const auto& [time, at] : path) {
            Touch(at.x, at.y);
            StepTo(time);
        }
        Lift();
        StepTo(release);
    }
    GestureLog log;
};

TEST_F(GestureTest, AStillShortTouchIsATapWithItsEventsInOrder) {
    // The touch is first seen at 0.5 + 1/64 s and released 0.1875 s later, which is the time the
    // tap reports. These fractions are exact in binary, so the text matches without rounding
    // trouble.
    Contact({{0.5 + 1.0 / 64, {0.5f, 0.5f}}, {0.6, {0.5f, 0.5f}}}, 0.5 + 1.0 / 64 + 0.1875);
    EXPECT_EQ(log.events, (Trace{"TouchStarted true (0.00, 0.00)", "TouchedUpdated true (0.00, 0.00)", "TouchTap 0.1875",
                                 "TouchEnded false (0.00, 0.00)", "TouchedUpdated false (0.00, 0.00)"}));
}

TEST_F(GestureTest, TapAndSwipeThresholds) {
    // Pad points are 0..1 from the top-left; the control's positions run -1..1, so a pad distance d
    // is a control distance 2d.
    struct Case {
        const char* name;
        Engine::Vector2 from, to;
        double duration;  // from the first touched frame to the release
        Trace expected;     // the gesture events only
    };
    // A move from 0.3 to 0.7 covers 0.4 of the pad, or 0.8 in control units. The diagonal covers
    // 0.8 on both axes, a length of 1.131, and counts as down because pad y grows downwards. The
    // swipe limit lies between 0.57 and 0.575. Its time limit is longer than a tap's, so the 0.33
    // s swipe has no tap entry.
    const Case cases[] = {
        {"exactly 0.25 s is no tap", {0.5f, 0.5f}, {0.5f, 0.5f}, 0.25, {}},
        {"just under 0.25 s is a tap", {0.5f, 0.5f}, {0.5f, 0.5f}, 0.2421875, {"TouchTap 0.2422"}},
        {"a flick right of 0.8 in 0.15 s", {0.3f, 0.5f}, {0.7f, 0.5f}, 0.15,
         {"TouchSwipedRight 0.800", "TouchSwiped 0.800", "TouchTap 0.1500"}},
        {"a swipe left", {0.8f, 0.5f}, {0.3f, 0.5f}, 0.125, {"TouchSwipedLeft 1.000", "TouchSwiped 1.000", "TouchTap 0.1250"}},
        {"up is towards the pad's top", {0.5f, 0.9f}, {0.5f, 0.3f}, 0.125, {"TouchSwipedUp 1.200", "TouchSwiped 1.200", "TouchTap 0.1250"}},
        {"a diagonal tie goes to the vertical axis", {0.3f, 0.3f}, {0.7f, 0.7f}, 0.125,
         {"TouchSwipedDown 1.131", "TouchSwiped 1.131", "TouchTap 0.1250"}},
        {"a swipe of 0.57 is ignored", {0.3f, 0.5f}, {0.585f, 0.5f}, 0.125, {"TouchTap 0.1250"}},
        {"a swipe of 0.574 counts", {0.3f, 0.5f}, {0.5875f, 0.5f}, 0.125, {"TouchSwipedRight 0.575", "TouchSwiped 0.575", "TouchTap 0.1250"}},
        {"a swipe taking 0.33 s still counts", {0.2f, 0.5f}, {0.8f, 0.5f}, 0.33, {"TouchSwipedRight 1.200", "TouchSwiped 1.200"}},
        {"a swipe taking 0.34 s does not", {0.2f, 0.5f}, {0.8f, 0.5f}, 0.34, {}},
    };
    for (const Case& c : cases) {
        // Whole seconds apart, so no double tap joins the cases and the times stay exact.
        const double start = std::ceil(world.GetTime().time) + 1.0;
        // Lets the previous case finish with the finger up, and then its events are dropped.
        StepTo(start - 0.5);
        log.events.clear();
        // The step that follows ends at `start`, so that is the first touched frame and the point
        // from which the duration counts.
        Touch(c.from.x, c.from.y);
        StepTo(start);
        // The finger reaches its end point halfway through, leaving a frame at the new position
        // before it lifts.
        Touch(c.to.x, c.to.y);
        StepTo(start + c.duration / 2);
        Lift();
        StepTo(start + c.duration);
        // Keeps swipes, taps and double taps. The "TouchSwiped" prefix covers the four directional
        // events as well as the general one; start, update and end events are left out.
        Trace gestures;
        for (const auto& e : log.events)
            if (e.rfind("TouchSwiped", 0) == 0 || e.rfind("TouchTap", 0) == 0 || e.rfind("TouchDoubleTap", 0) == 0) gestures.push_back(e);
        EXPECT_EQ(gestures, c.expected) << c.name;
    }
}

TEST_F(GestureTest, ReleaseEventsComeInTheirOrder) {
    StepTo(2.0);
    Touch(0.3f, 0.5f);
    // The touch is first seen in the frame ending at 3.0, so a release at 3.15 gives the tap its
    // 0.1500.
    StepTo(3.0);
    Touch(0.7f, 0.5f);
    StepTo(3.1);
    // Only what the release raises is compared. Pad x 0.7 becomes 2 * 0.7 - 1 = 0.40, and the
    // swipe and tap come before the touch is reported as ended.
    log.events.clear();
    Lift();
    StepTo(3.15);
    EXPECT_EQ(log.events, (Trace{"TouchSwipedRight 0.800", "TouchSwiped 0.800", "TouchTap 0.1500", "TouchEnded false (0.40, 0.00)",
                                 "TouchedUpdated false (0.40, 0.00)"}));
}

TEST_F(GestureTest, TwoStartsWithinAThirdOfASecondMakeADoubleTap) {
    // The first contact lasts 0.28 s (no tap); the second starts 0.3 s after the first started.
    StepTo(2.0);
    // Seen at 3.0 and released at 3.28: too long for a tap, but the next start at 3.3 is only 0.3
    // s after this one. The double tap depends on the starts alone, not on a completed tap.
    Touch(0.5f, 0.5f);
    StepTo(3.0);
    Lift();
    StepTo(3.28);
    Touch(0.5f, 0.5f);
    StepTo(3.3);
    EXPECT_EQ(log.Only("TouchDoubleTap"), (Trace{"TouchDoubleTap 0.3000"}));
    EXPECT_TRUE(log.Only("TouchTap").empty());
    // The starts are further apart now.
    Lift();
    StepTo(3.4);
    // This start at 3.7 comes 0.4 s after the one at 3.3, beyond the third of a second, so the log
    // still holds just the first double tap.
    Touch(0.5f, 0.5f);
    StepTo(3.7);
    EXPECT_EQ(log.Only("TouchDoubleTap"), (Trace{"TouchDoubleTap 0.3000"}));
}

// Leaves out GestureTest's constructor, which would already have advanced the clock to 0.5 s, too
// late for this case.
class FreshRun : public InputFixture {};

TEST_F(FreshRun, TheFirstTouchOfARunMeasuresItsDoubleTapFromZero) {
    GestureLog log;
    log.Listen(Get<Controls::TouchpadA>());
    Connect();
    StepTo(0.125);
    Touch(0.5f, 0.5f);
    // No touch came before this one, so the interval is the time since zero: 0.25 s, which is
    // under a third of a second and counts as a double tap.
    StepTo(0.25);
    EXPECT_EQ(log.Only("TouchDoubleTap"), (Trace{"TouchDoubleTap 0.2500"}));
}

TEST_F(GestureTest, AMovementIsReportedOneFrameLateWithTheNewerPosition) {
    Touch(0.5f, 0.5f);
    // The start and its first update are over after these frames, so what follows comes from the
    // movement alone.
    Frames(2);
    log.events.clear();
    Touch(1.0f, 0.5f);
    Frames(1);  // frame n: the finger moves
    EXPECT_TRUE(log.events.empty());
    Frames(1);  // frame n + 1
    EXPECT_EQ(log.events, (Trace{"TouchedUpdated true (1.00, 0.00)"}));
    // The finger has stopped, so a further frame adds nothing: updates follow changes and are not
    // sent each frame.
    Frames(1);
    EXPECT_EQ(log.events.size(), 1u);
}

TEST_F(GestureTest, AFullClickGivesTouchThenPressEvents) {
    // Pad (0.75, 0.25) becomes x = 2 * 0.75 - 1 = 0.5 and y = 1 - 2 * 0.25 = 0.5, as y points up
    // in control units.
    Touch(0.75f, 0.25f);
    Frames(1);
    // The click comes a frame after the finger lands and lasts one frame, short enough for a press
    // tap. Three frames from landing to lifting give the touch tap its 0.0469, or 3/64 s.
    controller().clickButtonState = true;
    Frames(1);
    controller().clickButtonState = false;
    Frames(1);
    Lift();
    Frames(1);
    // Landing away from where the last contact left the position counts as a movement, reported
    // in the next frame together with the click.
    EXPECT_EQ(log.events, (Trace{"TouchStarted true (0.50, 0.50)", "TouchedUpdated true (0.50, 0.50)",
                                 "TouchedUpdated true (0.50, 0.50)", "PressStarted true (0.50, 0.50)", "PressedUpdated true (0.50, 0.50)", "PressTap",
                                 "PressEnded false (0.50, 0.50)", "PressedUpdated false (0.50, 0.50)", "TouchTap 0.0469",
                                 "TouchEnded false (0.50, 0.50)", "TouchedUpdated false (0.50, 0.50)"}));
}

TEST_F(GestureTest, ADisconnectWhileTouchedReleasesInTheSameUpdateAndKeepsThePosition) {
    Touch(0.25f, 0.75f);
    Frames(2);
    log.events.clear();
    // The finger is not lifted: losing the connection alone must end the touch. Two frames at 1/64
    // s have passed since it was first seen, which prints as 0.0312.
    controller().connectionState = Engine::ControllerConnectionState::Disconnected;
    Frames(1);
    EXPECT_EQ(log.events, (Trace{"TouchTap 0.0312", "TouchEnded false (-0.50, -0.50)", "TouchedUpdated false (-0.50, -0.50)"}));
    // The position stays where the finger last was, pad (0.25, 0.75), and does not fall back to
    // the centre.
    EXPECT_EQ(Get<Controls::TouchpadA>().Position(), Engine::Vector2(-0.5f, -0.5f));
}

TEST_F(GestureTest, TheTriggerFollowsTheClickAsZeroOrOneAndComesBeforeTheTouchpad) {
    // Two logs listen to the same trigger: this one checks its full sequence, the other its order
    // relative to the touchpad.
    GestureLog trigger;
    trigger.ListenTrigger(Get<Controls::TriggerA>());
    GestureLog both;
    both.ListenTrigger(Get<Controls::TriggerA>());
    both.Listen(Get<Controls::TouchpadA>());
    Touch(0.5f, 0.5f);
    controller().clickButtonState = true;
    // Held for four frames, the trigger still reports a single update, since its value stays at 1
    // after the start.
    Frames(4);
    Lift();
    Frames(2);
    EXPECT_EQ(trigger.events, (Trace{"Trigger.PressStarted true (1.00, 1.00)", "Trigger.PressedUpdated true (1.00, 1.00)", "Trigger.PressTap",
                                     "Trigger.PressEnded false (0.00, 0.00)", "Trigger.PressedUpdated false (0.00, 0.00)"}));
    // Pad and trigger begin in the same frame. The trigger's start and update take entries 0 and
    // 1, so entry 2 is the first from the pad.
    EXPECT_EQ(both.events.front(), "Trigger.PressStarted true (1.00, 1.00)");
    EXPECT_EQ(both.events[2], "TouchStarted true (0.00, 0.00)");
}

TEST_F(GestureTest, TheOtherHandsControlsNeverReport) {
    GestureLog other;
    // Only the B controls feed this log, while the fixture's own log keeps listening to the A
    // touchpad.
    other.Listen(Get<Controls::TouchpadB>());
    other.ListenTrigger(Get<Controls::TriggerB>());
    Touch(0.5f, 0.5f);
    controller().clickButtonState = true;
    Frames(3);
    Lift();
    Frames(3);
    EXPECT_TRUE(other.events.empty());
    // Proves that the input did arrive at the A touchpad; without this, an empty log for B could
    // just mean nothing happened.
    EXPECT_FALSE(log.events.empty());
}

TEST(SwipeDirection, TheVerticalAxisWinsTies) {
    using In::SwipeDirection;
    // The horizontal axis must be strictly larger to win: (0.71, -0.7) is right, while (0.7, 0.7)
    // is a tie and goes up. The sign on the chosen axis then picks the direction.
    const std::pair<Engine::Vector2, SwipeDirection> cases[] = {
        {{-1, 0}, SwipeDirection::Left}, {{1, 0}, SwipeDirection::Right}, {{0, 1}, SwipeDirection::Up},
        {{0, -1}, SwipeDirection::Down}, {{0.7f, 0.7f}, SwipeDirection::Up}, {{-0.7f, -0.7f}, SwipeDirection::Down},
        {{0.71f, -0.7f}, SwipeDirection::Right},
    };
    for (const auto& [d, expected] : cases) EXPECT_EQ(TouchpadInput::GetSwipeDirectionFromDirection(d), expected) << d.x << ", " << d.y;
}

}  // namespace
}  // namespace InputTest
