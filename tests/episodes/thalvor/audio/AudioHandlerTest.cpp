// The audio fade of one source: a fade-in starts the source from its play position and raises its
// volume towards 1 on the timeline, a fade-out lowers it and ends in silence with the source stopped,
// and each is ignored in the wrong state; a clip that runs out resets the handler.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/timecontrol/GlobalClock.h"
#include "engine/timecontrol/Timeline.h"
#include "episodes/thalvor/audio/AudioHandler.h"
#include "tests/engine/support/EngineFixture.h"

namespace {

using Thalvor::Audio::AudioHandler;

class AudioFade : public EngineTest::WorldTest {
protected:
    AudioFade() {
        Engine::GameObject& object = world.CreateGameObject("Music");
        source = &object.AddComponent<Engine::AudioSource>();
        source->clip = std::make_shared<Engine::AudioClip>(Engine::AudioClip{"theme", 20.0f});
        object.AddComponent<Engine::GlobalClock>().SetKey("Music Clock");
        auto& timeline = object.AddComponent<Engine::Timeline>();
        timeline.SetGlobalClockKey("Music Clock");
        handler = &object.AddComponent<AudioHandler>();
        handler->audioSource.Reset(source);
        handler->timeline.Reset(&timeline);
        world.Step();
    }
    Engine::AudioSource* source = nullptr;
    AudioHandler* handler = nullptr;
};

TEST_F(AudioFade, AFadeInPlaysFromItsPositionAndAFadeOutEndsInSilenceWithTheSourceStopped) {
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
    handler->fadeIn(2.0f, 5.0f);
    world.Step();
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_NEAR(source->Time(), 5.0, 1e-9) << "started from the jump position";
    EXPECT_GT(source->Volume(), 0.0f);
    world.RunFrames(300);
    EXPECT_FLOAT_EQ(source->Volume(), 1.0f);
    handler->fadeIn(1.0f, 0.0f);
    EXPECT_FLOAT_EQ(handler->fadeSpeed, 2.0f) << "ignored while playing";

    handler->fadeOut(3.0f);
    EXPECT_FALSE(handler->playing);
    world.RunFrames(30);
    EXPECT_GT(source->Volume(), 0.0f);
    EXPECT_TRUE(source->IsPlaying());
    // The eased approach never lands by itself; within a thousandth it is silence.
    world.RunFrames(200);
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
    EXPECT_FALSE(source->IsPlaying());
    handler->fadeOut(5.0f);
    EXPECT_FLOAT_EQ(handler->fadeSpeed, 3.0f) << "ignored while not playing";
}

TEST_F(AudioFade, WithoutAClipToPlayTheHandlerResetsItself) {
    source->clip.reset();
    handler->fadeIn(1.0f, 0.0f);
    world.Step();
    EXPECT_FALSE(handler->playing);
    EXPECT_FLOAT_EQ(handler->volumeTarget, 0.0f);
    EXPECT_FLOAT_EQ(source->Volume(), 0.0f);
}

}  // namespace
