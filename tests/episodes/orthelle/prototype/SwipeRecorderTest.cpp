// Touchpad strokes through the arena scene: which strokes are recognised, their direction, and the
// single-controller shield they raise and lower.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "episodes/orthelle/prototype/QXMobileHandsController.h"
#include "episodes/orthelle/prototype/SwipeRecorder.h"
#include "tests/episodes/orthelle/support/PlayerArena.h"

namespace OrthelleTest {
namespace {

using SwipeRecorderTest = PlayerArena;
using Orthelle::SwipeDirection;
using Orthelle::Prototype::QXMobileHandsController;
using Orthelle::Prototype::SwipeRecorder;

// At namespace scope because Record is bound as a plain function and has no object to store into.
// It outlives a single test, so it is cleared before each stroke.
std::vector<SwipeDirection> made;
void Record(SwipeDirection d) { made.push_back(d); }

TEST_F(SwipeRecorderTest, StrokesAreRecognisedByLengthTimeAndTheirLongerAxis) {
    ASSERT_TRUE(ReachArena());
    // The subscription is held in a local so that it lasts for the whole test.
    auto sub = SwipeRecorder::SwipeMade.In(world).Subscribe(Engine::Delegate<SwipeDirection>::Bind<&Record>());
    SwipeRecorder::Instance()->PrintSwipeInfo = true;
    struct Row {
        Engine::Vector2 from, to;
        int frames;
        bool recognised;
        SwipeDirection direction;
    };
    // Touch coordinates of the pad run -1..1 with +y toward its top, twice the SDK's 0..1 range.
    const Row rows[] = {
        {{0.5f, 0.85f}, {0.5f, 0.15f}, 6, true, SwipeDirection::Down},   // toward the top of the pad
        {{0.5f, 0.15f}, {0.5f, 0.85f}, 6, true, SwipeDirection::Up},
        {{0.1f, 0.5f}, {0.9f, 0.5f}, 6, true, SwipeDirection::Right},
        {{0.9f, 0.5f}, {0.1f, 0.5f}, 6, true, SwipeDirection::Left},
        {{0.2f, 0.8f}, {0.8f, 0.2f}, 6, true, SwipeDirection::Down},     // a tie is vertical
        {{0.5f, 0.5f}, {0.5f, 0.2f}, 6, false, SwipeDirection::None},    // squared length 0.36
        {{0.5f, 0.85f}, {0.5f, 0.15f}, 20, false, SwipeDirection::None}, // a third of a second
    };
    // Both the record and the log are cleared for every row, so the checks after the loop see only
    // the last row's output. The slow stroke must therefore stay last. The first row moves 0.7 in
    // SDK units, 1.4 on the pad, a squared length of 1.96; the short one moves 0.3, so 0.6 and
    // 0.36.
    for (const Row& row : rows) {
        made.clear();
        Engine::Log::Clear();
        Stroke(row.from, row.to, row.frames);
        if (row.recognised) {
            // An assertion rather than an expectation, since made[0] is read next and must exist.
            ASSERT_EQ(made.size(), 1u);
            EXPECT_EQ(made[0], row.direction);
            EXPECT_TRUE(Engine::Log::Contains(std::string("Swipe Dir: ") + Orthelle::ToString(row.direction)));
        } else {
            EXPECT_TRUE(made.empty());
        }
        // A few idle frames keep one stroke apart from the next.
        world.RunFrames(3);
    }
    EXPECT_TRUE(Engine::Log::Contains("Swipe too slow"));
    EXPECT_TRUE(Logged("Swipe Duration: "));
}

TEST_F(SwipeRecorderTest, TooShortStrokeSaysSoWhenAsked) {
    ASSERT_TRUE(ReachArena());
    // The reasons for refusing a stroke are looked for in the log, so the printing is switched on
    // before the stroke is made.
    SwipeRecorder::Instance()->PrintSwipeInfo = true;
    // Only 0.3 of the SDK's range, the same short stroke the table above expects to be refused.
    Stroke({0.5f, 0.5f}, {0.5f, 0.2f});
    EXPECT_TRUE(Engine::Log::Contains("Swipe too short"));
    EXPECT_TRUE(Logged("Swipe Length: "));
}

TEST_F(SwipeRecorderTest, StrokeTowardTheTopRaisesTheShieldAndTheOtherWayLowersIt) {
    ASSERT_TRUE(ReachArena());
    auto& hands = *QXMobileHandsController::Instance();
    auto& leftAnim = *hands.LeftHandAnim;
    EXPECT_FALSE(hands.IsBlocking());
    StrokeUp();
    EXPECT_TRUE(hands.IsBlocking());
    // Read straight after the stroke with no further frames, so the animator must already have
    // entered the state by the time StrokeUp returns.
    EXPECT_EQ(leftAnim.GetCurrentAnimatorStateInfo().name, "RaiseLeftShield");
    // Starts from the raised shield left by the stroke above; the two halves of the test depend on
    // this order.
    StrokeDown();
    EXPECT_FALSE(hands.IsBlocking());
    EXPECT_EQ(leftAnim.GetCurrentAnimatorStateInfo().name, "LowerLeftShield");
}

}  // namespace
}  // namespace OrthelleTest
