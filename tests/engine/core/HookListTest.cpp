#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/support/EngineFixture.h"

using namespace EngineTest;
using Engine::GameObject;

namespace {

class DispatchLists : public WorldTest {
protected:
    // Runs `act` once, from the Tick of a component ordered before every recorder.
    void DuringTick(std::function<void()> act) {
        struct Early : Engine::Component {
            std::function<void()> act;
            int ExecutionOrder() const override { return -10; }
            void Tick() override {
                if (act) std::exchange(act, nullptr)();
            }
        };
        world.CreateGameObject("Early").AddComponent<Early>().act = std::move(act);
    }
};

// What a component switched during the Tick phase, before its own turn, does in that same phase.
struct SwitchCase {
    const char* name;
    std::function<void(Recorder&, Engine::World&)> act;
    Trace expected;  // B's hooks in the frame
};

class SwitchDuringTick : public DispatchLists, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(SwitchDuringTick, TakesEffectInTheSamePhaseAndKeepsItsTurn) {
    const SwitchCase& c = GetParam();
    GameObject& a = world.CreateGameObject("A");
    GameObject& b = world.CreateGameObject("B");
    GameObject& z = world.CreateGameObject("Z");
    Record(a, "A");
    Recorder& rb = Record(b, "B");
    Record(z, "Z");
    world.Step();
    DuringTick([&] { c.act(rb, world); });
    trace.clear();
    world.Step();
    Trace ofB;
    for (const auto& t : trace)
        if (t.rfind("B.", 0) == 0) ofB.push_back(t);
    EXPECT_EQ(ofB, c.expected);
    // The others keep their order whatever happened to B.
    EXPECT_EQ(Only("Tick").front(), "A.Tick");
    EXPECT_EQ(Only("Tick").back(), "Z.Tick");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SwitchDuringTick,
    ::testing::Values(
        SwitchCase{"Disabled", [](Recorder& r, Engine::World&) { r.SetEnabled(false); }, {"B.OnDeactivate"}},
        SwitchCase{"DisabledAndEnabledAgain",
                   [](Recorder& r, Engine::World&) {
                       r.SetEnabled(false);
                       r.SetEnabled(true);
                   },
                   {"B.OnDeactivate", "B.OnActivate", "B.Tick", "B.LateTick"}},
        SwitchCase{"ObjectDeactivatedAndActivatedAgain",
                   [](Recorder& r, Engine::World&) {
                       r.GetGameObject().SetActive(false);
                       r.GetGameObject().SetActive(true);
                   },
                   {"B.OnDeactivate", "B.OnActivate", "B.Tick", "B.LateTick"}},
        SwitchCase{"DestroyedWaitsForTheFrameEnd", [](Recorder& r, Engine::World& w) { w.Destroy(r.GetGameObject()); },
                   {"B.Tick", "B.LateTick", "B.OnDeactivate", "B.OnTeardown"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Components switched off for a while, destroyed around them and made after them: whenever they run
// they run by execution order, then creation order.
TEST_F(DispatchLists, ComponentsBackFromBeingOffRunInCreationOrderAmongEqualOrders) {
    std::vector<Recorder*> recorders;
    for (int i = 0; i < 6; ++i) recorders.push_back(&Record(world.CreateGameObject("O"), std::to_string(i)));
    world.Step();
    recorders[1]->SetEnabled(false);
    recorders[3]->GetGameObject().SetActive(false);
    world.Destroy(recorders[2]->GetGameObject());
    world.Destroy(recorders[4]->GetGameObject());
    world.RunFrames(2);  // the lists close their gaps meanwhile
    Record(world.CreateGameObject("O"), "6");
    recorders[3]->GetGameObject().SetActive(true);
    recorders[1]->SetEnabled(true);
    world.Step();
    trace.clear();
    world.Step();
    EXPECT_EQ(Only("Tick"), (Trace{"0.Tick", "1.Tick", "3.Tick", "5.Tick", "6.Tick"}));
    EXPECT_EQ(Only("LateTick"), (Trace{"0.LateTick", "1.LateTick", "3.LateTick", "5.LateTick", "6.LateTick"}));
}

// Destroys leave gaps the lists keep until half of them are gaps, and newcomers are appended or
// merged around them: however the lists get there, what runs is the survivors and the newcomers in
// execution order, then creation order.
TEST_F(DispatchLists, DestroysAndNewcomersMixedOverFramesKeepTheOrder) {
    struct Early : Recorder {
        using Recorder::Recorder;
        int ExecutionOrder() const override { return -5; }
    };
    std::vector<Recorder*> recorders;
    for (int i = 0; i < 8; ++i) recorders.push_back(&Record(world.CreateGameObject("O"), std::to_string(i)));
    world.Step();
    world.Destroy(recorders[2]->GetGameObject());
    world.Destroy(recorders[7]->GetGameObject());  // the last place
    world.Step();
    Record(world.CreateGameObject("O8"), "8");  // after every member
    world.Step();
    world.Destroy(recorders[0]->GetGameObject());
    world.CreateGameObject("E").AddComponent<Early>(&trace, "E");  // before every member
    world.Step();
    recorders[5]->SetEnabled(false);
    world.Destroy(recorders[4]->GetGameObject());
    world.Destroy(recorders[6]->GetGameObject());
    world.Step();
    Record(world.CreateGameObject("O"), "9");  // appended beside the gaps
    world.Step();
    trace.clear();
    world.Step();
    EXPECT_EQ(Only("Tick"), (Trace{"E.Tick", "1.Tick", "3.Tick", "8.Tick", "9.Tick"}));
    world.Destroy(recorders[1]->GetGameObject());
    world.Destroy(recorders[3]->GetGameObject());
    world.Destroy(*world.Find("O8"));  // now more than half the places are gaps: they close
    world.Step();
    recorders[5]->SetEnabled(true);  // back at the place the closing gave it
    world.Step();
    trace.clear();
    world.Step();
    EXPECT_EQ(Only("Tick"), (Trace{"E.Tick", "5.Tick", "9.Tick"}));
    EXPECT_EQ(Only("LateTick"), (Trace{"E.LateTick", "5.LateTick", "9.LateTick"}));
}

// The application pausing from inside a Tick, while a component made this frame is not in the lists
// yet: every live component hears it once, in execution order.
TEST_F(DispatchLists, PauseRaisedDuringTickReachesComponentsMadeThisFrameInOrder) {
    Record(world.CreateGameObject("A"), "A");
    world.Step();
    DuringTick([&] {
        Record(world.CreateGameObject("N"), "N");
        world.SetApplicationPause(true);
    });
    world.Step();
    EXPECT_EQ(Only("OnAppPause(true)"), (Trace{"A.OnAppPause(true)", "N.OnAppPause(true)"}));
}

}  // namespace
