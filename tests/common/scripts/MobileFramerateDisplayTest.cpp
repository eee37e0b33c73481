// The frame-rate read-out: it rides in front of the main camera, leaves out its first seconds, and
// takes each average once over everything measured since recording began.
#include <string>

#include <gtest/gtest.h>

#include "common/scripts/MobileFramerateDisplay.h"
#include "tests/common/support/EffectFixture.h"

namespace CommonTest {
namespace {

using Common::Scripts::MobileFramerateDisplay;
using Engine::GameObject;

// Feeds the read-out frames of chosen length and compares its three texts. The constructor wires
// it up while it is inactive, so the texts and intervals are ready when the test activates it and
// it attaches to the camera. The frames then run in order through the unmeasured start, a slow
// second and steady running, and each later expectation builds on all frames measured before it.
class FramerateDisplay : public EffectTest {
protected:
    FramerateDisplay() {
        camera = &MainCamera(nullptr);
        camera->GetTransform().SetPosition({0, 1.6f, 0});
        display = &Untimed("Framerate");
        rate = &display->CreateChild("Rate").AddComponent<Engine::TextMesh>();
        avg = &display->CreateChild("Avg").AddComponent<Engine::TextMesh>();
        clock = &display->CreateChild("Time").AddComponent<Engine::TextMesh>();
        auto& d = display->AddComponent<MobileFramerateDisplay>();
        d.FramerateText.Reset(rate);
        d.AvgText.Reset(avg);
        d.TimeText.Reset(clock);
        d.AverageIntervals = {0.05f, 0.1f, 0.15f};  // 3, 6 and 9 seconds
        component = &d;
    }
    void Frames(int count, double delta) {
        for (int i = 0; i < count; ++i) world.Step(delta);
    }

    GameObject* camera = nullptr;
    GameObject* display = nullptr;
    Engine::TextMesh *rate = nullptr, *avg = nullptr, *clock = nullptr;
    MobileFramerateDisplay* component = nullptr;
};

TEST_F(FramerateDisplay, ItRidesTheCameraWaitsThenShowsRatesAndEachAverageOnce) {
    display->SetActive(true);
    EXPECT_EQ(display->Parent(), camera);
    const Engine::Vector3 at = display->GetTransform().LocalPosition();
    // The position is local to the camera, so the camera's height of 1.6 does not appear in it.
    EXPECT_NEAR(at.x, 0.0f, 1e-5f);
    EXPECT_NEAR(at.y, 0.5f, 1e-5f);
    EXPECT_NEAR(at.z, 3.5f, 1e-5f);
    // Until the first average is taken, the text lists the configured intervals themselves.
    EXPECT_EQ(avg->text, "0.05 / 0.1 / 0.15");

    Frames(8 * 60 + 1, 1.0 / 60.0);  // the unmeasured start, and the frame it ends in
    EXPECT_TRUE(component->beginRecording);

    Frames(30, 1.0 / 30.0);  // a slow second
    // One slow second plus 118 frames at 60 per second makes about 2.97 seconds, just short of the
    // first interval.
    Frames(118, 1.0 / 60.0);
    EXPECT_EQ(avg->text, "0.05 / 0.1 / 0.15") << "not yet 3 s";
    Frames(3, 1.0 / 60.0);
    // The average is taken over the frames' rates, not as frames divided by time: 30 frames at 30
    // and 120 at 60 give 8100 / 150 = 54, where 150 frames in 3 seconds would give 50. Intervals
    // not yet reached show 0.
    EXPECT_EQ(avg->text, "54 / 0 / 0");
    EXPECT_EQ(rate->text, "60 / 30 / 60");
    EXPECT_EQ(clock->text, "3");

    Frames(3 * 60 + 2, 1.0 / 60.0);
    // With 300 fast frames the mean is 18900 / 330, about 57; with 480 it becomes 29700 / 510,
    // about 58. The slow second keeps counting in both.
    EXPECT_EQ(avg->text, "54 / 57 / 0");
    Frames(3 * 60 + 2, 1.0 / 60.0);
    EXPECT_EQ(avg->text, "54 / 57 / 58");
    const int avg1 = component->avg1;
    // If the first average were still being updated, these fast frames would pull it above 54.
    Frames(120, 1.0 / 60.0);
    EXPECT_EQ(component->avg1, avg1) << "taken once";
    EXPECT_EQ(avg->text, "54 / 57 / 58");

    display->SetActive(false);
    display->SetActive(true);
    // The minimum restarts at a high value, so that the first measured rate can replace it.
    EXPECT_EQ(component->minFramerate, 10000) << "every activation restarts the extremes";
}

}  // namespace
}  // namespace CommonTest
