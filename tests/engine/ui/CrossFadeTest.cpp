// An image's alpha cross-fade on scaled or real time.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "tests/engine/support/EngineFixture.h"

using namespace EngineTest;

namespace {

// The expected values rest on frames of an eighth of a second: one frame of a 0.5 s fade covers
// 0.125 / 0.5 = 0.25 of the way.
class CrossFade : public EighthsTest {
protected:
    Engine::Image& black = world.CreateGameObject("BlackScreen").AddComponent<Engine::Image>();
};

TEST_F(CrossFade, AFadeMovesInTheFrameItStartsAndEndsOnItsTargetWhenItsTimeIsUp) {
    struct Row {
        const char* what;
        float timeScale;
        bool ignoreTimeScale;
        float afterOneFrame, afterFourFrames;  // the fade's own frame counts as the first
    };
    // At half speed a frame counts 0.0625 s, so the fade stands at 0.125 after one frame and 0.5
    // after four.
    const Row rows[] = {
        {"scaled time", 1.0f, false, 0.25f, 1.0f},
        {"real time while the game stands still", 0.0f, true, 0.25f, 1.0f},
        {"scaled time while the game stands still", 0.0f, false, 0.0f, 0.0f},
        {"scaled time at half speed", 0.5f, false, 0.125f, 0.5f},
    };
    for (const Row& row : rows) {
        Engine::Time::SetTimeScale(row.timeScale);
        // A fade moves at once by the current frame's time, so a frame must run under the new
        // scale before it starts.
        world.Step();
        // Also ends the unfinished fade that a row with slow or stopped time leaves behind.
        black.SetRendererAlpha(0.0f);
        black.CrossFadeAlpha(1.0f, 0.5f, row.ignoreTimeScale);
        EXPECT_FLOAT_EQ(black.RendererAlpha(), row.afterOneFrame) << row.what;
        for (int i = 0; i < 3; ++i) world.Step();
        EXPECT_FLOAT_EQ(black.RendererAlpha(), row.afterFourFrames) << row.what;
        EXPECT_EQ(black.IsCrossFading(), row.afterFourFrames < 1.0f) << row.what;
    }
    EXPECT_FLOAT_EQ(black.color.a, 1.0f) << "the colour is the image's own";
}

TEST_F(CrossFade, ANewFadeStartsFromWhereTheLastStoodAndSomeTakeTheirValueAtOnce) {
    world.Step();
    black.SetRendererAlpha(0.0f);
    black.CrossFadeAlpha(1.0f, 1.0f, true);
    EXPECT_FLOAT_EQ(black.RendererAlpha(), 0.125f);
    world.Step();
    EXPECT_FLOAT_EQ(black.RendererAlpha(), 0.25f);
    // The new fade runs from 0.25 down to 0 in 0.25 s, which is two frames of 0.125 each.
    black.CrossFadeAlpha(0.0f, 0.25f, true);
    EXPECT_FLOAT_EQ(black.RendererAlpha(), 0.125f) << "half of the way down from 0.25";
    world.Step();
    EXPECT_FLOAT_EQ(black.RendererAlpha(), 0.0f);

    black.CrossFadeAlpha(0.6f, 0.0f, false);
    EXPECT_FLOAT_EQ(black.RendererAlpha(), 0.6f) << "no duration: at once";
    black.CrossFadeAlpha(1.0f, 2.0f, false);
    // Were the 2 s fade still running, the step below would move the alpha away from 0.3.
    black.SetRendererAlpha(0.3f);
    world.Step();
    EXPECT_FLOAT_EQ(black.RendererAlpha(), 0.3f) << "setting the alpha ends the fade";
    black.GetGameObject().SetActive(false);
    black.CrossFadeAlpha(0.9f, 2.0f, false);
    EXPECT_FLOAT_EQ(black.RendererAlpha(), 0.9f) << "an inactive image takes the value at once";
}

}  // namespace
