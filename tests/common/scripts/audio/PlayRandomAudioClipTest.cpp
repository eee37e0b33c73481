// A random voice line never talks over one still playing, and holds the talking flag for its length.
#include <gtest/gtest.h>

#include <memory>

#include "common/scripts/audio/PlayRandomAudioClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

using Common::Scripts::Audio::PlayRandomAudioClip;

// Asks a player with three one-second lines to speak, and counts plays to see which requests got
// through. A request is held off by a line that is still playing or by the animator's talking
// flag, which the player raises with a line and lowers after its length. The tests take these
// blocks away one at a time: by stopping the source, by letting time pass and by removing the
// animator.
class VoiceLines : public ::testing::Test {
protected:
    VoiceLines() {
        Engine::Log::Clear();
        Engine::GameObject& speaker = world.CreateGameObject("Speaker");
        auto controller = std::make_shared<Engine::AnimatorController>();
        // The player sets this flag by name, so the controller must declare it under the same name
        // as player->parameter.
        controller->AddBool("talking");
        animator = &speaker.AddComponent<Engine::Animator>(controller);
        player = &speaker.AddComponent<PlayRandomAudioClip>();
        player->animatorController.Reset(animator);
        player->parameter = "talking";
        // Equal lengths keep the frame counts below valid whichever line is picked.
        for (float length : {1.0f, 1.0f, 1.0f}) {
            auto& source = speaker.CreateChild("Line").AddComponent<Engine::AudioSource>();
            source.clip = std::make_shared<Engine::AudioClip>(Engine::AudioClip{"line", length});
            player->source.emplace_back(&source);
        }
    }
    // Sums over all the sources, because the pick is random and a test cannot know which one
    // played.
    int Plays() const {
        int count = 0;
        for (const auto& source : player->source) count += source->PlayCount();
        return count;
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) world.Step();
    }
    Engine::World world;
    Engine::Animator* animator = nullptr;
    PlayRandomAudioClip* player = nullptr;
};

TEST_F(VoiceLines, ALineHoldsTheFlagForItsLengthAndARequestMeanwhileIsIgnored) {
    player->PlayRandomClip();
    ASSERT_EQ(Plays(), 1);
    EXPECT_TRUE(player->activeSource->IsPlaying());
    EXPECT_EQ(player->activeSource.Get(), player->source[player->arrayIndex].Get());
    EXPECT_TRUE(animator->GetBool("talking"));
    EXPECT_FLOAT_EQ(player->waitTime, 1.0f);

    // Half of the one-second line, so it is still playing.
    Steps(30);
    player->PlayRandomClip();  // still speaking
    EXPECT_EQ(Plays(), 1);

    // The line stopped from outside, but the flag is still up: still nothing new.
    player->activeSource->Stop();
    player->PlayRandomClip();
    EXPECT_EQ(Plays(), 1);

    // With the 30 frames before, this makes 61, just past one second. The flag falls by the
    // recorded wait time, not by the source going quiet, since the source was stopped halfway.
    Steps(31);
    EXPECT_FALSE(animator->GetBool("talking"));
    player->PlayRandomClip();
    EXPECT_EQ(Plays(), 2);
}

TEST_F(VoiceLines, WithoutAnAnimatorOnlyPlayingLinesBlockANewOne) {
    player->animatorController.Reset();
    player->PlayRandomClip();
    // With no flag to wait for, stopping the source is enough: the next request plays at once,
    // without a single step.
    player->activeSource->Stop();
    player->PlayRandomClip();
    EXPECT_EQ(Plays(), 2);
    EXPECT_FALSE(player->FlagRaised());
}

TEST_F(VoiceLines, NoSourcesLogOnceAndPlayNothing) {
    player->source.clear();
    player->PlayRandomClip();
    player->PlayRandomClip();
    // A request that finds no sources must not raise the flag, as there would be no line to lower
    // it after.
    EXPECT_FALSE(animator->GetBool("talking"));
    EXPECT_EQ(Engine::Log::Lines(Engine::LogLevel::Error).size(), 1u);
}

}  // namespace
