// Handlers bound to components that are destroyed without unsubscribing: skipped from the moment
// the component is gone, and dropped from the event.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "tests/engine/support/EngineFixture.h"

using namespace EngineTest;
using Engine::Delegate;
using Engine::GameObject;

namespace {

// Rings every frame.
struct Bell : Engine::Component {
    Engine::Event<int> Rang;
    int frame = 0;
    void Tick() override { Rang.Raise(++frame); }
};

// Hears the bell from activation on and never unsubscribes. On the hearing numbered `destroyOn` it
// destroys its own object.
struct Hearer : Engine::Component {
    Hearer(Bell* bell, Trace* trace, std::string label, int destroyOn = 0)
        : bell(bell), trace(trace), label(std::move(label)), destroyOn(destroyOn) {}
    Bell* bell;
    Trace* trace;
    std::string label;
    int destroyOn;
    int heard = 0;

    void OnActivate() override { bell->Rang += Delegate<int>::Bind<&Hearer::Hear>(this); }
    void Hear(int frame) {
        trace->push_back(label + ":" + std::to_string(frame));
        if (++heard == destroyOn) GetWorld().Destroy(GetGameObject());
    }
};

class EventLifetimes : public WorldTest {
protected:
    Bell& bell = world.CreateGameObject("Bell").AddComponent<Bell>();
    Hearer& Add(const std::string& label, int destroyOn = 0) {
        return world.CreateGameObject(label).AddComponent<Hearer>(&bell, &trace, label, destroyOn);
    }
};

TEST_F(EventLifetimes, AHandlerOfADestroyedComponentIsSkippedAndDropped) {
    Add("A");
    Hearer& b = Add("B");
    Add("C");
    std::vector<bool> changes;
    bell.Rang.HandlersChanged = [&](bool has) { changes.push_back(has); };
    world.Step();
    world.Destroy(b.GetGameObject());
    world.Step();  // B is still there while this frame runs
    world.Step();
    EXPECT_EQ(trace, (Trace{"A:1", "B:1", "C:1", "A:2", "B:2", "C:2", "A:3", "C:3"}));
    EXPECT_EQ(bell.Rang.Count(), 2u);
    EXPECT_TRUE(changes.empty());
}

TEST_F(EventLifetimes, AHandlerThatDestroysItsOwnComponentDuringARaise) {
    Add("A");
    Add("B", 2);
    Add("C", 1);
    world.RunFrames(4);
    EXPECT_EQ(trace, (Trace{"A:1", "B:1", "C:1", "A:2", "B:2", "A:3", "A:4"}));
    EXPECT_EQ(bell.Rang.Count(), 1u);
}

TEST_F(EventLifetimes, TheLastHandlerGoingWithItsComponentTellsTheEventIsEmpty) {
    Hearer& a = Add("A");
    std::vector<bool> changes;
    bell.Rang.HandlersChanged = [&](bool has) { changes.push_back(has); };
    world.Step();
    world.Destroy(a);
    world.RunFrames(2);
    EXPECT_EQ(trace, (Trace{"A:1", "A:2"}));
    EXPECT_TRUE(bell.Rang.IsEmpty());
    EXPECT_EQ(changes, (std::vector<bool>{false}));
}

// Subscribers keep coming while the gone ones wait in the list: they are swept on the way, and the
// event never reads as unheard meanwhile.
TEST_F(EventLifetimes, SubscribingPastManyGoneHandlersKeepsTheEventHeardThroughout) {
    std::vector<Hearer*> gone;
    for (int i = 0; i < 100; ++i) gone.push_back(&Add("Gone"));
    std::vector<bool> changes;
    bell.Rang.HandlersChanged = [&](bool has) { changes.push_back(has); };
    for (Hearer* h : gone) world.Destroy(*h);
    world.Step();
    trace.clear();
    for (int i = 0; i < 100; ++i) Add("New");
    world.Step();
    EXPECT_EQ(trace, Trace(100, "New:2"));
    EXPECT_EQ(bell.Rang.Count(), 100u);
    EXPECT_TRUE(changes.empty());
}

// A raise from a teardown, in the same destroy pass that has just freed a subscriber.
TEST_F(EventLifetimes, ARaiseFromATeardownSkipsASubscriberFreedEarlierInThePass) {
    struct Announcer : Engine::Component {
        Bell* bell = nullptr;
        void OnTeardown() override { bell->Rang.Raise(-1); }
    };
    Hearer& a = Add("A");
    Add("B");
    Announcer& announcer = world.CreateGameObject("Announcer").AddComponent<Announcer>();
    announcer.bell = &bell;
    world.Step();
    trace.clear();
    world.Destroy(a.GetGameObject());
    world.Destroy(announcer.GetGameObject());
    world.Step();
    EXPECT_EQ(trace, (Trace{"A:2", "B:2", "B:-1"}));
}

}  // namespace
