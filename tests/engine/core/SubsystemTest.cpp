/*
 * Checks that subsystems first asked for in the middle of a phase work at once, yet join the
 * phases only afterwards and in priority order. Test subsystems write each call to a shared trace,
 * and one of them asks for three others at a chosen phase. The same is then tried from a physics
 * hook. The last tests check the guard that reports, and in debug builds stops on, a list changed
 * while it is being walked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/IterationGuard.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/engine/support/EngineFixture.h"

using namespace EngineTest;

namespace {

// Listed in the order the world runs them in a frame. PhaseName uses the value as an index, so its
// table must keep the same order and length.
enum class Phase { FrameStart, SampleInput, Simulate, Animate, LateUpdate, FrameEnd };
const char* PhaseName(Phase p) {
    static const char* names[] = {"FrameStart", "SampleInput", "Simulate", "Animate", "LateUpdate", "FrameEnd"};
    return names[static_cast<int>(p)];
}

// Global because the world builds some of these subsystems itself, from a World reference alone,
// which leaves no way to pass a trace in. Each test that uses it has to clear it first.
Trace subsystemTrace;

// Notes every phase it is called at as "Name.Phase".
class Noting : public Engine::Subsystem {
public:
    Noting(std::string name, int priority) : name(std::move(name)), priority(priority) {}
    int Priority() const override { return priority; }
    void FrameStart(Engine::World& w) override { Called(w, Phase::FrameStart); }
    void SampleInput(Engine::World& w) override { Called(w, Phase::SampleInput); }
    void Simulate(Engine::World& w, float) override { Called(w, Phase::Simulate); }
    void Animate(Engine::World& w, float) override { Called(w, Phase::Animate); }
    void LateUpdate(Engine::World& w) override { Called(w, Phase::LateUpdate); }
    void FrameEnd(Engine::World& w) override { Called(w, Phase::FrameEnd); }
    // All six phases pass through here, so a derived class can react to whichever phase it likes
    // by overriding this one method.
    virtual void Called(Engine::World&, Phase p) { subsystemTrace.push_back(name + "." + PhaseName(p)); }

private:
    std::string name;
    int priority;
};

template <int N>
class Newcomer : public Noting {
public:
    // Each N is a type of its own and so a subsystem of its own. New0 has priority -5 and sorts
    // before Asker at 0; New1 and New2 share 5 and come after it, in the order they were asked
    // for.
    explicit Newcomer(Engine::World&) : Noting("New" + std::to_string(N), N == 0 ? -5 : 5) {}
};

// Read by Asker when it is called, so it must be set before the world is stepped.
Phase askAt = Phase::Simulate;

// The first time it is called at `askAt`, asks for three subsystems nobody made yet. Each request
// used to re-sort the order list the phase was walking.
class Asker : public Noting {
public:
    explicit Asker(Engine::World&) : Noting("Asker", 0) {}
    void Called(Engine::World& w, Phase p) override {
        Noting::Called(w, p);
        // Asks once only, and after its own call is recorded. The flag is set before the requests,
        // so later frames run undisturbed.
        if (p != askAt || asked) return;
        asked = true;
        w.GetSubsystem<Newcomer<0>>();
        w.GetSubsystem<Newcomer<1>>();
        // Called directly, so New2 appears in the trace of the asking phase although the walk has
        // not taken it in yet.
        w.GetSubsystem<Newcomer<2>>().Called(w, p);  // usable at once
    }
    bool asked = false;
};

class SubsystemMadeDuringAPhase : public ::testing::TestWithParam<Phase> {
protected:
    void SetUp() override {
        subsystemTrace.clear();
        askAt = GetParam();
    }
};

TEST_P(SubsystemMadeDuringAPhase, IsUsableAtOnceAndJoinsThePhasesFromTheNextOneInPriorityOrder) {
    Engine::WorldSettings oneStep;
    // With both steps equal, each Step runs one simulation step, which the expected trace needs
    // for its single round of Simulate.
    oneStep.frameDelta = oneStep.fixedDelta = 0.02;
    Engine::World world(oneStep);
    world.GetSubsystem<Asker>();
    world.Step();
    // The suffix that marks calls in the asking phase, such as ".Simulate".
    const std::string asked = std::string(".") + PhaseName(askAt);
    // In the asking phase only the direct call reached a newcomer; nothing ran twice.
    int askingPhaseCalls = 0;
    for (const auto& t : subsystemTrace)
        if (t.ends_with(asked)) ++askingPhaseCalls;
    // One call is Asker's own and the other the direct one to New2. A newcomer joining the running
    // phase, or Asker being called again after a re-sort, would raise the count.
    EXPECT_EQ(askingPhaseCalls, 2);
    EXPECT_NE(std::find(subsystemTrace.begin(), subsystemTrace.end(), "New2" + asked), subsystemTrace.end());

    // The second frame starts with all four subsystems in place, so the full order can be
    // compared: priorities -5, 0, 5 and 5 in each phase.
    subsystemTrace.clear();
    world.Step();
    const Trace expected{"New0.FrameStart",  "Asker.FrameStart", "New1.FrameStart",  "New2.FrameStart",
                         "New0.SampleInput", "Asker.SampleInput", "New1.SampleInput", "New2.SampleInput",
                         "New0.Simulate",    "Asker.Simulate",    "New1.Simulate",    "New2.Simulate",
                         "New0.Animate",     "Asker.Animate",     "New1.Animate",     "New2.Animate",
                         "New0.LateUpdate",  "Asker.LateUpdate",  "New1.LateUpdate",  "New2.LateUpdate",
                         "New0.FrameEnd",    "Asker.FrameEnd",    "New1.FrameEnd",    "New2.FrameEnd"};
    EXPECT_EQ(subsystemTrace, expected);
}

INSTANTIATE_TEST_SUITE_P(EveryPhase, SubsystemMadeDuringAPhase,
                         ::testing::Values(Phase::FrameStart, Phase::SampleInput, Phase::Simulate, Phase::Animate,
                                           Phase::LateUpdate, Phase::FrameEnd),
                         [](const auto& info) { return std::string(PhaseName(info.param)); });

// The way games hit it: a volume hook that is the first to want some engine module, called from the
// physics step while the world walks its subsystems.
using SubsystemAskedByAHook = PhysicsTest::PhysicsWorldTest;

TEST_F(SubsystemAskedByAHook, VolumeHookDuringSimulateMayBeTheFirstToAskForASubsystem) {
    // The trace is shared with the tests above and may still hold their calls.
    subsystemTrace.clear();
    class AskOnEnter : public Engine::Component {
    public:
        void OnVolumeEnter(Engine::Collider&) override {
            GetWorld().GetSubsystem<Newcomer<0>>();
            GetWorld().GetSubsystem<Newcomer<1>>();
            GetWorld().GetSubsystem<Newcomer<2>>();
        }
    };
    Engine::GameObject& zone = Box("Zone", Engine::Vector3(0), Engine::Vector3(2), true);
    zone.AddComponent<AskOnEnter>();
    // Its centre is half a unit from the zone's, so the two overlap from the start and the enter
    // hook fires without either having to move.
    Box("Crate", Engine::Vector3(0.5f, 0, 0), Engine::Vector3(1), false, PhysicsTest::BodyKind::Kinematic);
    // The hook fires inside a Simulate, which the newcomers do not join any more, so a further
    // frame is needed for "New2.Simulate" to appear.
    world.RunFrames(2);
    // Looks without creating, so a non-null result proves that the hook ran and made it.
    ASSERT_NE(world.FindSubsystem<Newcomer<2>>(), nullptr);
    EXPECT_NE(std::find(subsystemTrace.begin(), subsystemTrace.end(), "New2.Simulate"), subsystemTrace.end());
}

// What a phase walking a list reports when something changes the list under it.
std::string DescribeEntry(const void* list, std::size_t index) {
    // The list arrives untyped, so the pointer given to the scope must really be a vector of
    // strings, and the index must be within it.
    return (*static_cast<const std::vector<std::string>*>(list))[index];
}

TEST(IterationGuard, NamesTheListThePhaseAndTheEntryWhoseCallWasRunning) {
    Engine::IterationGuard guard("tick list");
    // With no walk under way a change is allowed and there is nothing to report.
    EXPECT_TRUE(guard.AllowChange("Merging into"));
    EXPECT_EQ(guard.Offence("Merging into"), "");
    const std::vector<std::string> entries{"Mover on 'A'", "Spawner on 'B'"};
    // Index 1 selects "Spawner on 'B'". The scope gets the cursor's address, so a report can name
    // the entry being called at that moment.
    std::size_t cursor = 1;
    {
        // Given no cursor or list, so its report names only the phase and leaves out the part
        // about the running call.
        Engine::IterationGuard::Scope outer(guard, "LateTick");
        {
            Engine::IterationGuard::Scope walk(guard, "Tick", &cursor, &entries, &DescribeEntry);
            EXPECT_TRUE(guard.Busy());
            EXPECT_EQ(guard.Offence("Merging into"),
                      "Merging into the tick list while Tick walks it, during the call to Spawner on 'B'; queue the "
                      "change and merge it after the phase.");
        }
        // The outer walk is reported again once the inner one is over.
        EXPECT_EQ(guard.Offence("Re-sorting"),
                  "Re-sorting the tick list while LateTick walks it; queue the change and merge it after the phase.");
    }
    EXPECT_FALSE(guard.Busy());
}

#ifndef NDEBUG
TEST(IterationGuardDeathTest, ChangeDuringAWalkStopsADebugBuild) {
    Engine::IterationGuard guard("subsystem order");
    const std::vector<std::string> entries{"Engine::PhysicsWorld"};
    std::size_t cursor = 0;
    // The statement runs in a separate process, so the abort does not end the test program.
    // Matching the start of the message is enough; the advice that follows it is covered by the
    // test above.
    EXPECT_DEATH(
        {
            Engine::IterationGuard::Scope walk(guard, "Simulate", &cursor, &entries, &DescribeEntry);
            guard.AllowChange("Re-sorting");
        },
        "Re-sorting the subsystem order while Simulate walks it, during the call to Engine::PhysicsWorld");
}
#endif

}  // namespace
