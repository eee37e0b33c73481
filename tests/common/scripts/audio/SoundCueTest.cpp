// Sound cues fire their named events at their object; the random cue player fires one of its cues
// at a fixed interval, one routine at a time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/scripts/audio/SoundCueEvent.h"
#include "common/scripts/audio/SoundCueEventRandom.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace {

using Common::Scripts::Audio::AudioEvent;
using Common::Scripts::Audio::SoundCueEvent;
using Common::Scripts::Audio::SoundCueEventRandom;

// Reads the audio middleware's call record to see which event was posted at which object. Cues are
// played directly in the first test and through the random player in the others, where stepping
// the world drives the player's waits. Since the picks are random, the expected list is built from
// the player's current pick as it goes along.
class SoundCues : public ::testing::Test {
protected:
    SoundCues() { Engine::Log::Clear(); }
    Engine::AudioMiddleware& audio() { return world.GetSubsystem<Engine::AudioMiddleware>(); }
    SoundCueEvent& Cue(const char* at, bool once) {
        auto& cue = world.CreateGameObject("Cue").AddComponent<SoundCueEvent>();
        // A null name leaves the cue without a position object; otherwise the object's name is
        // what appears as the emitter in the record.
        if (at) cue.position.Reset(&world.CreateGameObject(at));
        cue.onlyPlayOnce = once;
        return cue;
    }
    // The emitters of every posted event, in order.
    std::vector<std::string> Posted() {
        std::vector<std::string> out;
        for (const auto& call : audio().Calls())
            if (call.kind == Engine::AudioCallKind::PostEvent) out.push_back(std::string(call.name) + "@" + std::string(call.emitter));
        return out;
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i) world.Step();
    }
    Engine::World world;
};

TEST_F(SoundCues, ACueFiresAtItsObjectOnceOrEveryTimeAndNeverWithoutOne) {
    struct Row {
        const char* position;
        bool once;
        int fired;
    } rows[] = {{"Tower", true, 1}, {"Tower", false, 3}, {nullptr, false, 0}, {nullptr, true, 0}};
    for (const Row& r : rows) {
        // The rows share one world, so posts from the row before would otherwise be counted again.
        audio().ClearRecord();
        SoundCueEvent& cue = Cue(r.position, r.once);
        for (int i = 0; i < 3; ++i) cue.Play("Tower_Hit");
        // Repeats the expected entry once per post; a count of 0 gives an empty list.
        EXPECT_EQ(Posted(), std::vector<std::string>(r.fired, "Tower_Hit@Tower")) << (r.position ? r.position : "none");
    }
}

TEST_F(SoundCues, TheRandomPlayerFiresAtOnceThenEveryDelayAndRestartsAfterAStop) {
    auto& player = world.CreateGameObject("Random").AddComponent<SoundCueEventRandom>();
    const char* names[] = {"Crowd_A", "Crowd_B", "Crowd_C"};
    // Each cue's object carries the name of its event, so a matching pair such as Crowd_A@Crowd_A
    // shows that the event went to its own cue.
    for (const char* name : names) player.soundCueEvents.push_back(AudioEvent{Engine::Handle<SoundCueEvent>(&Cue(name, false)), name});
    player.delay = 0.5f;

    std::vector<std::string> expected;
    // Has to run once after each expected firing and before the next, because currentEvent holds
    // just the latest pick.
    auto fired = [&] { expected.push_back(std::string(names[player.currentEvent]) + "@" + names[player.currentEvent]); };
    player.StartRandom();
    fired();
    EXPECT_EQ(Posted(), expected) << "the first pick plays at once";
    player.StartRandom();  // running: no second routine
    for (int i = 0; i < 3; ++i) {
        Steps(30);
        fired();
    }
    EXPECT_EQ(Posted(), expected);

    // A longer delay set while running applies from the next wait on.
    player.delay = 1.0f;
    // Calling start on a running player posts nothing and does not restart the wait. The wait
    // already begun still lasts 0.5 seconds, so one more event comes after 30 frames, and the one
    // after that takes 60.
    player.StartRandom();
    Steps(30);
    fired();
    Steps(30);
    EXPECT_EQ(Posted(), expected);
    Steps(30);
    fired();
    EXPECT_EQ(Posted(), expected);

    player.StopRandom();
    // Two seconds would have held two more picks if the routine were still running.
    Steps(120);
    EXPECT_EQ(Posted(), expected);
    player.StartRandom();
    fired();
    EXPECT_EQ(Posted(), expected);

    // Teardown ends the routine.
    world.Destroy(player.GetGameObject());
    Steps(120);
    EXPECT_EQ(Posted(), expected);
}

TEST_F(SoundCues, ARandomPlayerWithNothingToPickLogsOnceAndDrawsNothing) {
    auto& player = world.CreateGameObject("Random").AddComponent<SoundCueEventRandom>();
    player.delay = 0.1f;
    // The seed is set so that the generator's next value can be compared below: had a start drawn
    // a number, it would be a later one in the sequence.
    Engine::Random::InitState(9);
    player.StartRandom();
    player.StartRandom();
    Steps(10);
    EXPECT_FALSE(player.IsRunning());
    EXPECT_TRUE(Posted().empty());
    // Two starts failed for the same reason, but only one error is logged.
    EXPECT_EQ(Engine::Log::Lines(Engine::LogLevel::Error).size(), 1u);
    const std::uint64_t next = Engine::Random::NextBits();
    Engine::Random::InitState(9);
    EXPECT_EQ(next, Engine::Random::NextBits()) << "no random number was drawn";

    // Emptied while running: the routine ends at its next pick.
    player.soundCueEvents.push_back(AudioEvent{Engine::Handle<SoundCueEvent>(&Cue("Here", false)), "One"});
    player.StartRandom();
    EXPECT_TRUE(player.IsRunning());
    player.soundCueEvents.clear();
    // Ten frames outlast the delay of 0.1 seconds, so the routine reaches its next pick and finds
    // the list empty.
    Steps(10);
    EXPECT_FALSE(player.IsRunning());
    // The single post is the pick made at the start, before the list was cleared.
    EXPECT_EQ(Posted().size(), 1u);
}

}  // namespace
