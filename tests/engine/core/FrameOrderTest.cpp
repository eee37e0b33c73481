// Timing inside and across frames at the default rates: how many fixed steps each frame runs, and
// the order of the frame phases for work started in the frame itself.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Routine.h"
#include "tests/engine/support/EngineFixture.h"

using namespace EngineTest;
using Engine::GameObject;
using Engine::Routine;

namespace {

struct StepCounter : Engine::Component {
    int steps = 0;
    void PhysicsTick() override { ++steps; }
};

using FrameOrder = WorldTest;

TEST_F(FrameOrder, FixedStepsFollowTheAccumulatorAtSixtyFramesAndFiftySteps) {
    ASSERT_DOUBLE_EQ(world.Settings().frameDelta, 1.0 / 60.0);
    ASSERT_DOUBLE_EQ(world.GetTime().fixedDeltaTime, 0.02);
    auto& counter = world.CreateGameObject("Counter").AddComponent<StepCounter>();
    // Frame n ends n/60 s in; a step is 1/50 s, so n*5/6 steps have run (rounded down). At n = 6, 12, ...
    // the sum of sixtieths lands a hair under a whole number of steps, which must still count.
    for (int frame = 1; frame <= 600; ++frame) {
        world.Step();
        const int expected = frame * 5 / 6;
        ASSERT_EQ(counter.steps, expected) << "after frame " << frame;
        ASSERT_EQ(world.GetTime().physicsStepCount, static_cast<std::uint64_t>(expected)) << "after frame " << frame;
    }
}

// Marks what happens with the frame it happens in; its routine waits a frame twice.
struct Marking : Engine::Component {
    Trace* trace = nullptr;
    void Mark(const std::string& what) { trace->push_back(what + "@" + std::to_string(Engine::Time::FrameCount())); }
    Routine TwoFrames() {
        Mark("start");
        co_await Engine::NextFrame{};
        Mark("next");
        co_await Engine::NextFrame{};
        Mark("next");
    }
};

// In its first Tick it starts a named call due at once, one due a frame later and a routine waiting a
// frame; a second component ticks after it.
struct Starter : Marking {
    bool started = false;
    int ExecutionOrder() const override { return -10; }
    void Tick() override {
        Mark("A.Tick");
        if (started) return;
        started = true;
        Invoke("Now", 0.0f);
        Invoke("Next", 1.0f / 60.0f);
        StartRoutine(TwoFrames());
    }
    void LateTick() override { Mark("A.LateTick"); }
    bool CallNamed(std::string_view name) override {
        if (name != "Now" && name != "Next") return Component::CallNamed(name);
        Mark(std::string(name));
        return true;
    }
};
struct Follower : Marking {
    void Tick() override { Mark("B.Tick"); }
};

TEST_F(FrameOrder, TicksThenNamedCallsDueThenRoutinesWaitingAFrame) {
    GameObject& a = world.CreateGameObject("A");
    a.AddComponent<Follower>().trace = &trace;
    a.AddComponent<Starter>().trace = &trace;
    world.RunFrames(3);
    const Trace expected{
        // Every Tick runs before a named call that one of them started; the routine started in a Tick
        // does not come round again in that frame.
        "A.Tick@1", "start@1", "B.Tick@1", "Now@1", "A.LateTick@1",
        // The named call due now runs after the Ticks and before the routine waiting a frame.
        "A.Tick@2", "B.Tick@2", "Next@2", "next@2", "A.LateTick@2",
        "A.Tick@3", "B.Tick@3", "next@3", "A.LateTick@3"};
    EXPECT_EQ(trace, expected);
}

// Starts a routine waiting a frame in frame 2, from the phase it is told.
struct Launcher : Marking {
    enum class From { Tick, NamedCall, RoutinePhase, LateTick };
    From from = From::Tick;
    bool launched = false;

    void Launch() {
        if (launched) return;
        launched = true;
        StartRoutine(TwoFrames());
    }
    void Tick() override {
        if (Engine::Time::FrameCount() != 2) return;
        if (from == From::Tick) Launch();
        if (from == From::NamedCall) Invoke("Launch", 0.0f);
    }
    void LateTick() override {
        if (from == From::LateTick && Engine::Time::FrameCount() == 2) Launch();
    }
    void OnBegin() override {
        if (from == From::RoutinePhase) StartRoutine(Relay());
    }
    bool CallNamed(std::string_view name) override {
        if (name != "Launch") return Component::CallNamed(name);
        Launch();
        return true;
    }
    Routine Relay() {
        co_await Engine::NextFrame{};  // resumes in the routine phase of frame 2
        Launch();
    }
};

TEST_F(FrameOrder, ARoutineWaitingAFrameRunsNextInTheFollowingFrameWhereverItWasStarted) {
    const std::pair<const char*, Launcher::From> cases[] = {
        {"Tick", Launcher::From::Tick},
        {"named call", Launcher::From::NamedCall},
        {"routine phase", Launcher::From::RoutinePhase},
        {"LateTick", Launcher::From::LateTick},
    };
    for (const auto& [where, from] : cases) {
        SCOPED_TRACE(where);
        trace.clear();
        Engine::World own;
        auto& launcher = own.CreateGameObject("Launcher").AddComponent<Launcher>();
        launcher.trace = &trace;
        launcher.from = from;
        own.RunFrames(5);
        EXPECT_EQ(trace, (Trace{"start@2", "next@3", "next@4"}));
    }
}

}  // namespace
