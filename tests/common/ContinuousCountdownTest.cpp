// A countdown list whose clock runs only while the "[OSK]" voice bus is silent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ContinuousCountdown.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

using Common::ContinuousCountdown;

class Countdown : public ::testing::Test {
protected:
    Countdown() {
        Engine::Log::Clear();
        audio().DefineEvent("VO_Hint", "[OSK]", 3.0);
        audio().DefineEvent("Music", "Music", 10.0);
        Engine::GameObject& object = world.CreateGameObject("Hints");
        object.SetActive(false);
        countdown = &object.AddComponent<ContinuousCountdown>();
    }
    Engine::AudioMiddleware& audio() { return world.GetSubsystem<Engine::AudioMiddleware>(); }
    void Entries(std::vector<std::pair<float, std::string>> entries) {
        for (auto& [time, name] : entries) {
            Common::TimedEvent& entry = countdown->TimedEvents().emplace_back();
            entry.Time = time;
            entry.Event.AddListener([this, name = name] { fired.push_back(name + "@" + std::to_string(frame + 1)); });
        }
    }
    // Steps until `last` frames have run, posting the sound events listed for frame n just before frame
    // n + 1 runs (an event fired in frame n reads "@n").
    void RunTo(int last, std::vector<std::pair<int, const char*>> sounds = {}) {
        while (frame < last) {
            for (auto& [at, name] : sounds)
                if (at == frame) audio().PostEvent(name);
            world.Step();
            ++frame;
        }
    }
    Engine::World world;
    ContinuousCountdown* countdown = nullptr;
    std::vector<std::string> fired;
    int frame = 0;
};

TEST_F(Countdown, EachEntryWaitsItsTimeOfSilenceOnTheVoiceBusOnly) {
    Entries({{2.0f, "A"}, {1.0f, "B"}});
    countdown->GetGameObject().SetActive(true);
    countdown->StartCountdown();
    // A hint voice after 1 s holds the clock for its 3 s (frames 61 to 239); music on another bus holds
    // nothing. A needs 2 s of silence: frames 1 to 60 and 240 to 299.
    RunTo(600, {{60, "VO_Hint"}, {10, "Music"}});
    EXPECT_EQ(fired, (std::vector<std::string>{"A@299", "B@359"}));
    EXPECT_FALSE(countdown->ActiveCountdownProcess().IsRunning()) << "ends after the last entry";
}

// The countdown runs on game time: slow motion stretches it and a stopped clock holds it.
TEST_F(Countdown, TheClockFollowsTheTimeScale) {
    struct Row {
        double scale;
        std::vector<std::string> fired;
    };
    const Row rows[] = {{1.0, {"A@60", "B@90"}}, {0.5, {"A@120", "B@180"}}, {2.0, {"A@30", "B@45"}}, {0.0, {}}};
    countdown->GetGameObject().SetActive(true);
    Entries({{1.0f, "A"}, {0.5f, "B"}});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.scale);
        fired.clear();
        frame = 0;
        world.GetTime().timeScale = row.scale;
        countdown->StartCountdown();
        RunTo(240);
        EXPECT_EQ(fired, row.fired);
    }
}

TEST_F(Countdown, ALoopingListStartsOverAndAStartRestartsFromTheFirstEntry) {
    countdown->loop = true;
    Entries({{0.5f, "A"}, {0.25f, "B"}});
    countdown->GetGameObject().SetActive(true);
    countdown->StartCountdown();
    RunTo(100);
    EXPECT_EQ(fired, (std::vector<std::string>{"A@30", "B@45", "A@75", "B@90"}));
    countdown->StartCountdown();  // at frame 100, 10 frames into the wait for A
    RunTo(140);
    EXPECT_EQ(fired.back(), "A@130");
    EXPECT_TRUE(countdown->ActiveCountdownProcess().IsRunning());
    countdown->StopCountdown();
    RunTo(300);
    EXPECT_EQ(fired.size(), 5u);
}

TEST_F(Countdown, StartingOnBeginAndTheFailures) {
    // An empty list: the error, no routine.
    countdown->GetGameObject().SetActive(true);
    countdown->StartCountdown();
    EXPECT_EQ(Engine::Log::Lines(Engine::LogLevel::Error), std::vector<std::string>{"Event list is null or empty"});
    EXPECT_FALSE(countdown->ActiveCountdownProcess().IsRunning());

    // A list set to start on its own, in a world whose sound bank has no voice bus: it runs as silent
    // and says so once.
    Engine::Log::Clear();
    Engine::World bare;
    Engine::GameObject& object = bare.CreateGameObject("Hints");
    object.SetActive(false);
    auto& own = object.AddComponent<ContinuousCountdown>();
    own.onStart = true;
    int raised = 0;
    own.TimedEvents().emplace_back().Time = 0.1f;
    own.TimedEvents().back().Event.AddListener([&] { ++raised; });
    own.TimedEvents().emplace_back().Time = 0.1f;
    own.TimedEvents().back().Event.AddListener([&] { ++raised; });
    object.SetActive(true);
    for (int i = 0; i < 20; ++i) bare.Step();
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(Engine::Log::Lines(Engine::LogLevel::Error).size(), 1u);
}

}  // namespace
