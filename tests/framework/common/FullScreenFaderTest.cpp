// The camera fader: a fade out leaves the opaque overlay drawn, a fade in stops drawing it, a chained
// fade keeps its own callback, and a fade started during another takes over from it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "framework/common/FullScreenFader.h"

namespace {

using QuorvexVR::Common::FullScreenFader;

// Steps a fader through exact numbers of frames and checks the overlay colour, the draw count and
// the callbacks that have run. The fixture puts camera and fader on one object, sets a 30-frame
// fade and steps the world once before the test body starts. Callbacks append to the shared list,
// so its contents show both which fades reported and in what order. The last test builds its own
// world, because its settings must be in place before the objects first activate.
class Fader : public ::testing::Test {
protected:
    Fader() {
        Engine::GameObject& eye = world.CreateGameObject("Eye");
        eye.AddComponent<Engine::Camera>();
        fader = &eye.AddComponent<FullScreenFader>();
        fader->fadeDuration = 0.5f;  // 30 frames
        world.Step();
    }
    // The text is copied into the callback, which may run many frames after Note returns; the
    // fixture pointer stays valid for the whole test.
    std::function<void()> Note(std::string what) {
        return [this, what] { calls.push_back(what); };
    }

    Engine::World world;
    FullScreenFader* fader = nullptr;
    std::vector<std::string> calls;
};

TEST_F(Fader, AFadeOutStaysOpaqueAndDrawnAndAFadeInStopsDrawing) {
    EXPECT_FALSE(fader->Fading());
    fader->FadeOut(Note("out"));
    // Half of the 30 frames puts alpha near 0.5; the bounds of 0.3 and 0.7 leave room for a few
    // frames either way.
    world.RunFrames(15);
    EXPECT_TRUE(fader->Fading());
    EXPECT_GT(fader->LastDrawnColor().a, 0.3f);
    EXPECT_LT(fader->LastDrawnColor().a, 0.7f);
    EXPECT_TRUE(calls.empty());
    world.RunFrames(20);
    EXPECT_EQ(calls, std::vector<std::string>{"out"});
    // Long after the end, the fader still counts as fading because the opaque overlay must stay,
    // and the callback has not run again.
    world.RunFrames(60);
    EXPECT_TRUE(fader->Fading());
    EXPECT_EQ(fader->LastDrawnColor(), Engine::Color::Black());
    EXPECT_EQ(calls.size(), 1u);

    fader->FadeIn(Note("in"));
    world.RunFrames(35);
    EXPECT_FALSE(fader->Fading());
    EXPECT_EQ(fader->fadeColor.a, 0.0f);
    // An unchanged count over ten more frames shows that drawing has stopped, which a transparent
    // colour alone would not prove.
    const auto drawn = fader->DrawnOverlays();
    world.RunFrames(10);
    EXPECT_EQ(fader->DrawnOverlays(), drawn);
    EXPECT_EQ(calls, (std::vector<std::string>{"out", "in"}));
}

TEST_F(Fader, ACallbackThatChainsAnotherFadeKeepsThatFadesCallback) {
    // The new fade starts while the old callback is still running. A fader that cleared its stored
    // callback after the call would wipe out "in".
    fader->FadeOut([this] {
        calls.push_back("out");
        fader->FadeIn(Note("in"));
    });
    world.RunFrames(100);
    EXPECT_EQ(calls, (std::vector<std::string>{"out", "in"}));
    EXPECT_FALSE(fader->Fading());
}

TEST_F(Fader, AFadeStartedDuringAnotherTakesOverAndReportsOnlyWhenItEnds) {
    fader->FadeIn(Note("in"));
    world.RunFrames(10);
    fader->FadeOut(Note("out"));
    // Now 35 frames after the fade in began, but only 25 into the fade out, so neither callback
    // may have run.
    world.RunFrames(25);  // the fade in would have ended by now
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(fader->Fading());
    world.RunFrames(10);
    EXPECT_EQ(calls, std::vector<std::string>{"out"});
    EXPECT_EQ(fader->LastDrawnColor().a, 1.0f);
    world.RunFrames(60);
    EXPECT_EQ(calls, std::vector<std::string>{"out"});
}

TEST(FaderAtCreation, StartsFadedOrFadesInFromItsOwnSettings) {
    Engine::World world;
    // Settings are made before the objects first activate, as a scene would.
    Engine::GameObject& fadedObject = world.CreateGameObject("Faded");
    // Inactive before the component is added, so the settings below are already there when
    // activation reads them.
    fadedObject.SetActive(false);
    auto& faded = fadedObject.AddComponent<FullScreenFader>();
    faded.fadeColor.a = 0.2f;
    faded.startFaded = true;
    Engine::GameObject& fadingObject = world.CreateGameObject("Fading In");
    fadingObject.SetActive(false);
    auto& fadesIn = fadingObject.AddComponent<FullScreenFader>();
    fadesIn.fadeInOnAwake = true;
    fadedObject.SetActive(true);
    fadingObject.SetActive(true);
    world.Step();
    EXPECT_TRUE(faded.Fading());
    EXPECT_EQ(faded.fadeColor.a, 1.0f);
    EXPECT_TRUE(fadesIn.Fading());
    world.RunFrames(70);
    EXPECT_FALSE(fadesIn.Fading());
    EXPECT_TRUE(faded.Fading());
}

}  // namespace
