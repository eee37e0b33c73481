// The sound bank's buses and voice lengths, engine audio sources and mixer snapshots.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/AudioMiddleware.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "tests/engine/support/EngineFixture.h"

namespace {

using AudioBank = EngineTest::WorldTest;

// Time advances here only through world.Step(), a sixtieth of a second by default, so each loop
// count is a length in frames: 30 steps are 0.5 s, 240 are 4 s, 90 are 1.5 s.
TEST_F(AudioBank, ABusCountsItsVoicesUntilTheyEndPausedVoicesStandStillAndStopAllEndsThem) {
    auto& audio = world.GetSubsystem<Engine::AudioMiddleware>();
    audio.DefineEvent("VO_Hint", "[OSK]", 0.5);
    audio.DefineEvent("VO_Long", "[OSK]", 2.0);
    audio.DefineEvent("Loop", "Music", 0.0);
    Engine::AudioBus* voices = audio.GetBus("[OSK]");
    ASSERT_NE(voices, nullptr);
    // Bus names match by exact case, and asking for an unknown one gives null instead of making
    // it.
    EXPECT_EQ(audio.GetBus("[osk]"), nullptr);
    EXPECT_EQ(audio.GetBus("Nowhere"), nullptr);

    audio.PostEvent("VO_Hint");
    audio.PostEvent("VO_Long");
    audio.PostEvent("Loop");
    // An event that was never defined still starts a voice. It has no length and belongs to no bus
    // counted here, so it shows up in the list of all voices but not in this bus's count.
    audio.PostEvent("Unknown");
    EXPECT_EQ(voices->ActiveVoices(), 2);
    for (int i = 0; i < 30; ++i) world.Step();
    EXPECT_EQ(voices->ActiveVoices(), 1) << "the half-second line ended";

    audio.PauseAll();
    // Four seconds is longer than the 1.5 s the long line has left, so it would have ended here if
    // pausing did not hold its clock.
    for (int i = 0; i < 240; ++i) world.Step();
    EXPECT_EQ(voices->ActiveVoices(), 1) << "paused voices stand still";
    audio.ResumeAll();
    audio.MuteAll();
    // The long line played 0.5 s before the pause and plays 1.5 s after it, which adds up to its 2
    // s exactly.
    for (int i = 0; i < 90; ++i) world.Step();
    EXPECT_EQ(voices->ActiveVoices(), 0) << "muted voices go on and end";
    // The two left are "Loop", defined with length 0, and "Unknown".
    EXPECT_EQ(audio.Voices().size(), 2u) << "a voice without a length plays until stopped";

    audio.PostEvent("VO_Long");
    audio.StopAll();
    EXPECT_EQ(voices->ActiveVoices(), 0);
    EXPECT_TRUE(audio.Voices().empty());
}

// The 0.5 s clip spans 30 steps: it must still play after 29 and be over after the 30th.
TEST_F(AudioBank, ASourcePlaysItsClipForTheClipsLengthOfRealTime) {
    auto& source = world.CreateGameObject("Speaker").AddComponent<Engine::AudioSource>();
    source.Play();
    EXPECT_FALSE(source.IsPlaying()) << "no clip, nothing plays";
    // A Play without a clip is not counted, so the final count of 2 covers the run that ended by
    // itself and the one that was stopped.
    EXPECT_EQ(source.PlayCount(), 0);

    source.clip = std::make_shared<Engine::AudioClip>(Engine::AudioClip{"line", 0.5f});
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    for (int i = 0; i < 29; ++i) world.Step();
    EXPECT_TRUE(source.IsPlaying());
    world.Step();
    EXPECT_FALSE(source.IsPlaying());

    source.Play();
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.PlayCount(), 2);
}

TEST_F(AudioBank, ASourceStartsFromItsPlayPositionAndEndsAtItsClipsEnd) {
    auto& source = world.CreateGameObject("Speaker").AddComponent<Engine::AudioSource>();
    source.clip = std::make_shared<Engine::AudioClip>(Engine::AudioClip{"line", 0.5f});
    // The position is set before Play and has to survive it. From 0.25 s, 15 steps remain of the
    // clip's 30.
    source.SetTime(0.25);
    EXPECT_DOUBLE_EQ(source.Time(), 0.25);
    source.Play();
    for (int i = 0; i < 14; ++i) world.Step();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.25 + 14.0 / 60.0, 1e-9);
    world.Step();
    EXPECT_FALSE(source.IsPlaying()) << "a quarter second left of the clip";
    // The position is used once: the next Play starts from the beginning.
    source.Play();
    EXPECT_DOUBLE_EQ(source.Time(), 0.0);
    // Moving the head of a playing source; positions past the clip are clamped to its end.
    source.SetTime(9.0);
    EXPECT_FALSE(source.IsPlaying());

    source.SetVolume(1.5f);
    EXPECT_FLOAT_EQ(source.Volume(), 1.0f);
    source.SetVolume(-0.5f);
    EXPECT_FLOAT_EQ(source.Volume(), 0.0f);
}

TEST_F(AudioBank, TheMixerRecordsEachSnapshotTransition) {
    auto& mixer = world.GetSubsystem<Engine::AudioMixer>();
    EXPECT_EQ(mixer.CurrentSnapshot(), "");
    Engine::AudioMixerSnapshot muted{"muted"}, normal{"notMuted"};
    // The snapshot is not handed a mixer, yet its transition must turn up in the world's mixer, in
    // the same list as those asked of the mixer directly.
    muted.TransitionTo(0.01f);
    // One step between the two requests puts their recorded frames exactly one apart.
    world.Step();
    mixer.TransitionTo(normal, 2.0f);
    // The target counts as current as soon as the transition is asked for, not after its 2
    // seconds.
    EXPECT_EQ(mixer.CurrentSnapshot(), "notMuted");
    ASSERT_EQ(mixer.Transitions().size(), 2u);
    EXPECT_EQ(mixer.Transitions()[0].snapshot, "muted");
    EXPECT_FLOAT_EQ(mixer.Transitions()[0].seconds, 0.01f);
    EXPECT_EQ(mixer.Transitions()[1].frame, mixer.Transitions()[0].frame + 1);
}

}  // namespace

namespace {

TEST_F(AudioBank, AMutedBusPlaysOnUnheardAndBusesNamedFirstByTheMuteAreMade) {
    auto& audio = world.GetSubsystem<Engine::AudioMiddleware>();
    audio.DefineEvent("KT_Wind", "KT_SFX", 1.0);
    audio.PostEvent("KT_Wind");
    audio.SetBusMute("KT_SFX", true);
    // No event was defined on this bus, so the mute itself has to create it; a plain GetBus would
    // have returned null.
    audio.SetBusMute("KT_VO", true);
    ASSERT_NE(audio.GetBus("KT_VO"), nullptr);
    EXPECT_TRUE(audio.GetBus("KT_SFX")->IsMuted() && audio.GetBus("KT_VO")->IsMuted());
    EXPECT_FALSE(audio.IsMuted()) << "the global mute is apart";
    EXPECT_EQ(audio.GetBus("KT_SFX")->ActiveVoices(), 1);
    audio.SetBusMute("KT_SFX", false);
    EXPECT_FALSE(audio.GetBus("KT_SFX")->IsMuted());
    // Calls are counted by kind, so muting two buses gives 2 and lifting one gives 1. The record's
    // name field holds the bus for these calls.
    EXPECT_EQ(audio.CallCount(Engine::AudioCallKind::MuteBus), 2);
    EXPECT_EQ(audio.CallCount(Engine::AudioCallKind::UnmuteBus), 1);
    EXPECT_EQ(audio.Calls().back().name, "KT_SFX");
}

}  // namespace
