/*
 * Checks the two audio pieces whose state is reached globally: the listener, of which one at most
 * is enabled, and the middleware, which keeps playing voices apart from a record of the calls made
 * to it. The listener tests switch components and objects on and off and look at the active one
 * straight afterwards. The middleware tests post events and then compare three views of them: live
 * voices, which end or are stopped; the list of recent calls, which is bounded; and the counts,
 * which go on growing until the record is cleared.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMiddleware.h"
#include "tests/engine/support/EngineFixture.h"

using namespace EngineTest;
using Engine::AudioCallKind;
using Engine::AudioListener;
using Engine::AudioMiddleware;

namespace {

using AudioTest = WorldTest;

// The switch happens inside AddComponent and SetEnabled, with no world step in between, so there
// is no frame with two enabled listeners.
TEST_F(AudioTest, EnablingAListenerSwitchesOffTheOneEnabledBefore) {
    auto& first = world.CreateGameObject("Hub Camera").AddComponent<AudioListener>();
    EXPECT_EQ(AudioListener::Active(), &first);
    auto& second = world.CreateGameObject("Menu Camera").AddComponent<AudioListener>();
    EXPECT_EQ(AudioListener::Active(), &second);
    EXPECT_FALSE(first.Enabled());
    EXPECT_EQ(AudioListener::EnabledCount(), 1);
    EXPECT_TRUE(Engine::Log::Contains("Audio listener on 'Menu Camera' enabled; the one on 'Hub Camera' is switched off."));

    first.SetEnabled(true);
    EXPECT_EQ(AudioListener::Active(), &first);
    EXPECT_FALSE(second.Enabled());
    // Switching off the active listener does not hand the role back to the one it displaced: the
    // second stays disabled and nobody listens.
    first.SetEnabled(false);
    EXPECT_EQ(AudioListener::Active(), nullptr);
    EXPECT_EQ(AudioListener::EnabledCount(), 0);
}

TEST_F(AudioTest, ListenerOfAnInactiveObjectTakesOverOnlyWhenItsObjectActivates) {
    auto& active = world.CreateGameObject("Level").AddComponent<AudioListener>();
    Engine::GameObject& menu = world.CreateGameObject("Menu");
    menu.SetActive(false);
    auto& waiting = menu.AddComponent<AudioListener>();
    // A full frame passes to show that a listener on an inactive object does not take over later
    // either; it has to wait for its object.
    world.Step();
    EXPECT_EQ(AudioListener::Active(), &active);
    menu.SetActive(true);
    EXPECT_EQ(AudioListener::Active(), &waiting);
    EXPECT_FALSE(active.Enabled());
}

// Global mute, pause and mixer pause are three separate switches, each undone by its own
// counterpart. The calls are interleaved so that a shared flag or a reordered record would show.
TEST_F(AudioTest, MiddlewareRecordsEventsAndGlobalCallsInOrder) {
    AudioMiddleware& audio = AudioMiddleware::Get();
    Engine::GameObject& emitter = world.CreateGameObject("Tower");
    audio.PostEvent("QX_Boosh", &emitter);
    audio.PostEvent("QX_Boosh");
    audio.PauseAll();
    EXPECT_TRUE(audio.Voices()[0].paused);
    audio.MuteAll();
    audio.PauseMixer();
    audio.ResumeAll();
    audio.UnmuteAll();
    audio.ResumeMixer();
    audio.StopAll();

    // Stopping the voices leaves the play counts as they were: both posts still count although no
    // voice is left.
    EXPECT_EQ(audio.PlayedCount("QX_Boosh"), 2);
    EXPECT_EQ(audio.PlayedCount("QX_Other"), 0);
    EXPECT_TRUE(audio.Voices().empty());
    EXPECT_FALSE(audio.IsMuted());
    EXPECT_FALSE(audio.IsPaused());
    EXPECT_FALSE(audio.IsMixerPaused());
    const std::vector<AudioCallKind> expected{AudioCallKind::PostEvent,  AudioCallKind::PostEvent,
                                              AudioCallKind::PauseAll,   AudioCallKind::MuteAll,
                                              AudioCallKind::PauseMixer, AudioCallKind::ResumeAll,
                                              AudioCallKind::UnmuteAll,  AudioCallKind::ResumeMixer,
                                              AudioCallKind::StopAll};
    std::vector<AudioCallKind> kinds;
    for (const auto& call : audio.Calls()) kinds.push_back(call.kind);
    EXPECT_EQ(kinds, expected);
    // The record holds the emitter's name as text, and an empty one for a post made without an
    // emitter.
    EXPECT_EQ(audio.Calls()[0].emitter, "Tower");
    EXPECT_EQ(audio.Calls()[1].emitter, "");
}

// The call list drops its oldest entries once full, while the totals must still cover each post.
TEST_F(AudioTest, LongRunKeepsTheLatestCallsAndWholeCountsAndNamesOutliveTheirEmitter) {
    AudioMiddleware& audio = AudioMiddleware::Get();
    Engine::GameObject& emitter = world.CreateGameObject("Skarnid Melee 3");
    // More than three times the limit forces trimming more than once. The 7 makes the number of
    // posts odd when the limit is even: a limit of 4000 would give 12007 posts, the last with i =
    // 12006, which is even and so a "Skarnid_Take_Damage".
    const int posts = static_cast<int>(AudioMiddleware::RecordLimit) * 3 + 7;
    for (int i = 0; i < posts; ++i) audio.PostEvent(i % 2 ? "QX_Skarnid_Hover_Loop" : "Skarnid_Take_Damage", &emitter);
    audio.StopAllOn(emitter);
    EXPECT_LE(audio.Calls().size(), AudioMiddleware::RecordLimit);
    // Trimming may remove a batch at a time, so the exact size is left open between half the limit
    // and the limit.
    EXPECT_GE(audio.Calls().size(), AudioMiddleware::RecordLimit / 2);
    EXPECT_EQ(audio.Calls().back().kind, AudioCallKind::StopEmitter);
    // StopAllOn added the last entry, so the last post is the one before it.
    EXPECT_EQ(audio.Calls()[audio.Calls().size() - 2].name, "Skarnid_Take_Damage") << "the last post";
    EXPECT_EQ(audio.PlayedCount("QX_Skarnid_Hover_Loop"), posts / 2);
    // The even indices get the extra post when the total is odd: of 12007, 6003 are hover loops
    // and 6004 are damage.
    EXPECT_EQ(audio.PlayedCount("Skarnid_Take_Damage"), posts - posts / 2);
    EXPECT_EQ(audio.CallCount(AudioCallKind::PostEvent), posts);
    // The record keeps the name the emitter had when it played.
    emitter.SetName("Renamed");
    world.Destroy(emitter);
    // The object is really gone after this step, so the name read next cannot come from it.
    world.Step();
    EXPECT_EQ(audio.Calls().back().emitter, "Skarnid Melee 3");
    audio.ClearRecord();
    EXPECT_TRUE(audio.Calls().empty());
    EXPECT_EQ(audio.PlayedCount("Skarnid_Take_Damage"), 0);
    EXPECT_EQ(audio.CallCount(AudioCallKind::PostEvent), 0);
}

TEST_F(AudioTest, ThousandsOfNamesEachKeepTheirOwnTextAndCountWhateverOrderTheyCameIn) {
    // More names than the store makes room for at first, and longer ones than one block of text
    // holds, in no order: every call and count must still read its own name.
    AudioMiddleware& audio = AudioMiddleware::Get();
    Engine::GameObject& emitter = world.CreateGameObject("Emitter");
    const std::string longTail(9000, 'x');
    const auto nameOf = [&](int i) {
        // 7919 shares no factor with 2000, so the 2000 indices give 2000 different numbers in
        // scattered order: 0, 1919, 1838, 1757 and so on. Indices 0, 500, 1000 and 1500 also get
        // the 9000-character tail.
        return "Event_" + std::to_string((i * 7919) % 2000) + (i % 500 == 0 ? longTail : std::string());
    };
    for (int i = 0; i < 2000; ++i) {
        // Renaming one emitter before each post gives 2000 emitter names as well, each of which
        // must be kept as it was at its own post.
        emitter.SetName("Emitter " + std::to_string(i));
        audio.PostEvent(nameOf(i), &emitter);
    }
    ASSERT_EQ(audio.Calls().size(), 2000u);
    // Reading starts only after the last post, so names stored early have been through all the
    // growth that came after them.
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(audio.Calls()[static_cast<std::size_t>(i)].name, nameOf(i)) << i;
        ASSERT_EQ(audio.Calls()[static_cast<std::size_t>(i)].emitter, "Emitter " + std::to_string(i)) << i;
        ASSERT_EQ(audio.PlayedCount(nameOf(i)), 1) << i;
    }
    // A repeated name must find its existing count and raise it to 2, not begin a new one.
    audio.PostEvent(nameOf(3), &emitter);
    EXPECT_EQ(audio.PlayedCount(nameOf(3)), 2);
    EXPECT_EQ(audio.PlayedCount("Event_unknown"), 0);
}

// The limit holds for each event name separately. No step is made and these events have no length,
// so a voice can end here only by being pushed out.
TEST_F(AudioTest, AnEventPlaysAtMostItsVoiceLimitAndOneMoreEndsItsOldest) {
    AudioMiddleware& audio = AudioMiddleware::Get();
    const std::uint32_t first = audio.PostEvent("Skarnid_Punch");
    for (int i = 1; i < AudioMiddleware::VoicesPerEvent; ++i) audio.PostEvent("Skarnid_Punch");
    // The other event's voice adds one to the total but takes no place from the punches.
    audio.PostEvent("QX_Dash");
    ASSERT_EQ(audio.Voices().size(), static_cast<std::size_t>(AudioMiddleware::VoicesPerEvent) + 1);
    EXPECT_EQ(audio.Voices().front().id, first);
    audio.PostEvent("Skarnid_Punch");
    EXPECT_EQ(audio.Voices().size(), static_cast<std::size_t>(AudioMiddleware::VoicesPerEvent) + 1);
    // Voices are listed oldest first and ids rise by one with each post, so the new front is the
    // second punch.
    EXPECT_EQ(audio.Voices().front().id, first + 1) << "the oldest punch ended";
    // The count includes the punch whose voice was ended.
    EXPECT_EQ(audio.PlayedCount("Skarnid_Punch"), AudioMiddleware::VoicesPerEvent + 1);
}

// Pausing is a lasting state of the middleware, not just something done to the voices present when
// it is called.
TEST_F(AudioTest, VoicePostedWhilePausedStartsPaused) {
    AudioMiddleware& audio = AudioMiddleware::Get();
    audio.PauseAll();
    audio.PostEvent("TH_Roar");
    ASSERT_EQ(audio.Voices().size(), 1u);
    EXPECT_TRUE(audio.Voices()[0].paused);
}

}  // namespace
