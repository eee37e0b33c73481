// The episode bus: listeners per event type in subscription order, keyed by the type named at the
// raise; removal takes the last equal listener; a raise walks the list as it began; nested raises
// finish first; a throwing listener ends its raise; a gone component is never called; and a level
// that unloads leaves no listener of its own on the bus.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "episodes/thalvor/eventssystem/BossAIPhaseGoalsEvent.h"
#include "episodes/thalvor/eventssystem/EventsJunction.h"
#include "episodes/thalvor/eventssystem/GameBeginEvent.h"
#include "episodes/thalvor/eventssystem/PhaseChangeEvent.h"
#include "episodes/thalvor/eventssystem/WorldShiftEvent.h"
#include "tests/engine/support/EngineFixture.h"
#include "episodes/thalvor/boss/DashTarget.h"
#include "tests/episodes/thalvor/support/ThalvorWorld.h"

namespace {

using Thalvor::EventsSystem::BossAIPhaseGoalsEvent;
using Thalvor::EventsSystem::EventsJunction;
using Thalvor::EventsSystem::GameBeginEvent;
using Thalvor::EventsSystem::PhaseChangeEvent;
using Log = std::vector<std::string>;

// A phase record of a kind of its own, to show that the type named at the raise decides.
class EndPhaseEvent : public PhaseChangeEvent {};
// A type nobody listens to.
class UnheardEvent : public Thalvor::EventsSystem::GameEvent {};

// A component whose handlers write their name and the phase to a log shared by all listeners of a
// test, so the log shows both who was called and in what order. Throw writes its entry before it
// throws, which proves that it was reached.
class Listener : public Engine::Component {
public:
    // Not owned: points at the fixture's log and is set by Make, so a listener must come from
    // there before it can be called.
    Log* log = nullptr;
    std::string name;
    void Phase(const PhaseChangeEvent& e) { log->push_back(name + ":" + std::to_string(e.currentPhase)); }
    void EndPhase(const EndPhaseEvent& e) { log->push_back(name + ":end" + std::to_string(e.currentPhase)); }
    void Throw(const PhaseChangeEvent&) {
        log->push_back(name + ":throws");
        throw std::runtime_error("listener failed");
    }
};

// Gives each test the world's bus, one shared log and listeners made on objects of their own.
// Tests subscribe either with AddListener, which lasts until it is removed, or with Subscribe,
// whose returned object ends the subscription when it goes.
class Bus : public EngineTest::WorldTest {
protected:
    // Takes off what AddListener may have left behind, while the log and the bus reference are
    // still there. Removing something that was not added does nothing, so both operations are
    // tried for each listener. A handle whose component was destroyed gives null and is skipped.
    // One call removes one subscription, so a test that adds the same listener twice must remove
    // the other itself.
    ~Bus() override {
        for (const Engine::Handle<Listener>& handle : made)
            if (Listener* l = handle.Get()) {
                bus.RemoveListener<PhaseChangeEvent>(Delegate<&Listener::Phase>(l));
                bus.RemoveListener<PhaseChangeEvent>(Delegate<&Listener::Throw>(l));
            }
    }
    Listener& Make(const std::string& name) {
        auto& l = world.CreateGameObject(name).AddComponent<Listener>();
        l.log = &log;
        l.name = name;
        made.emplace_back(&l);
        return l;
    }
    // Builds a new delegate on each call; those for the same object and member compare equal,
    // which is how the tests remove a listener without keeping the delegate they added. The event
    // type defaults to PhaseChangeEvent, so a handler for another type has to name it.
    template <auto Member, class E = PhaseChangeEvent>
    static EventsJunction::EventDelegate<E> Delegate(Listener* l) {
        return EventsJunction::EventDelegate<E>::template Bind<Member>(l);
    }
    void Raise(int phase) {
        PhaseChangeEvent e(phase, 1.0f);
        bus.Raise(e);
    }

    EventsJunction& bus = EventsJunction::instance(world);
    Log log;
    std::vector<Engine::Handle<Listener>> made;
};

// Checked before and after, because the raise itself must not create an entry for the type.
TEST_F(Bus, ATypeNobodyListensToIsANoOpAndHasNoEntry) {
    EXPECT_FALSE(bus.HasEntry<UnheardEvent>());
    bus.Raise(UnheardEvent{});
    EXPECT_FALSE(bus.HasEntry<UnheardEvent>());
}

TEST_F(Bus, ListenersRunInSubscriptionOrderAndRemovalTakesTheLastEqualOne) {
    Listener& a = Make("A");
    Listener& b = Make("B");
    bus.AddListener<PhaseChangeEvent>(Delegate<&Listener::Phase>(&a));
    bus.AddListener<PhaseChangeEvent>(Delegate<&Listener::Phase>(&b));
    bus.AddListener<PhaseChangeEvent>(Delegate<&Listener::Phase>(&a));
    Raise(1);
    EXPECT_EQ(log, (Log{"A:1", "B:1", "A:1"})) << "added twice, called twice";
    log.clear();
    // A fresh listener for the same object and operation names the subscription: the last A goes.
    bus.RemoveListener<PhaseChangeEvent>(Delegate<&Listener::Phase>(&a));
    Raise(2);
    // Had the first A been removed instead, the order would be B:2, A:2.
    EXPECT_EQ(log, (Log{"A:2", "B:2"}));
    // Removing what was never added, or from a type without an entry, does nothing.
    bus.RemoveListener<PhaseChangeEvent>(Delegate<&Listener::Throw>(&b));
    // An empty delegate is enough here, as there is no entry to search.
    bus.RemoveListener<UnheardEvent>(EventsJunction::EventDelegate<UnheardEvent>{});
    log.clear();
    Raise(3);
    EXPECT_EQ(log, (Log{"A:3", "B:3"}));
}

// Goes through the cycle twice, once with explicit removal and once with a subscription that ends
// with its scope. The raise in between, with no entry, must reach nobody.
TEST_F(Bus, TheLastListenerLeavingEndsTheEntryAndAnotherStartsItAgain) {
    Listener& a = Make("A");
    bus.AddListener<PhaseChangeEvent>(Delegate<&Listener::Phase>(&a));
    EXPECT_TRUE(bus.HasEntry<PhaseChangeEvent>());
    bus.RemoveListener<PhaseChangeEvent>(Delegate<&Listener::Phase>(&a));
    EXPECT_FALSE(bus.HasEntry<PhaseChangeEvent>());
    Raise(1);
    EXPECT_TRUE(log.empty());
    {
        Engine::Subscription s = bus.Subscribe<PhaseChangeEvent>(Delegate<&Listener::Phase>(&a));
        EXPECT_TRUE(bus.HasEntry<PhaseChangeEvent>());
        Raise(2);
    }
    EXPECT_FALSE(bus.HasEntry<PhaseChangeEvent>()) << "a subscription ends when it goes";
    EXPECT_EQ(log, Log{"A:2"});
}

TEST_F(Bus, TheTypeNamedAtTheRaiseDecidesWhoHears) {
    Listener& a = Make("A");
    auto phase = bus.Subscribe<PhaseChangeEvent>(Delegate<&Listener::Phase>(&a));
    auto end = bus.Subscribe<EndPhaseEvent>(Delegate<&Listener::EndPhase, EndPhaseEvent>(&a));
    EndPhaseEvent e;
    e.currentPhase = 4;
    bus.Raise(e);
    // The same object, now raised through a reference to its base type. The first raise reached
    // only the EndPhaseEvent listener and this one only the PhaseChangeEvent listener: the static
    // type picks the list, not the object's real type.
    bus.Raise(static_cast<PhaseChangeEvent&>(e));
    EXPECT_EQ(log, (Log{"A:end4", "A:4"}));
}

TEST_F(Bus, ARaiseCallsTheListenersItBeganWithAndNestedRaisesFinishFirst) {
    Listener& a = Make("A");
    Listener& b = Make("B");
    Listener& late = Make("Late");
    // Holds the subscription made inside the callback; without it that subscription would end as
    // soon as it was made.
    std::vector<Engine::Subscription> kept;
    // The first listener raises a goal (which raises phase 9 from inside), then adds one listener
    // and removes B: neither change reaches this raise.
    auto goal = bus.Subscribe<BossAIPhaseGoalsEvent>(EventsJunction::EventDelegate<BossAIPhaseGoalsEvent>::Make(
        this, "goal", [&](BossAIPhaseGoalsEvent&) { Raise(9); }));
    auto first = bus.Subscribe<PhaseChangeEvent>(EventsJunction::EventDelegate<PhaseChangeEvent>::Make(this, "first", [&](PhaseChangeEvent& e) {
        log.push_back("first:" + std::to_string(e.currentPhase));
        // Stops the recursion: the nested raise of phase 9 comes through this same listener and
        // would otherwise raise the goal again without end.
        if (e.currentPhase != 1) return;
        bus.Raise(BossAIPhaseGoalsEvent(1));
        kept.push_back(bus.Subscribe<PhaseChangeEvent>(Delegate<&Listener::Phase>(&late)));
        bus.RemoveListener<PhaseChangeEvent>(Delegate<&Listener::Phase>(&b));
    }));
    auto sa = bus.Subscribe<PhaseChangeEvent>(Delegate<&Listener::Phase>(&a));
    // Added without a subscription object, so that the callback can remove it by an equal
    // delegate.
    bus.AddListener<PhaseChangeEvent>(Delegate<&Listener::Phase>(&b));
    Raise(1);
    // The nested phase 9 runs through first, A and B before the outer raise moves on. It comes
    // before the changes to the list, so B hears it and Late does not. The outer raise then still
    // calls B, though B has been removed by that time. The changes show only in phase 2.
    EXPECT_EQ(log, (Log{"first:1", "first:9", "A:9", "B:9", "A:1", "B:1"}));
    log.clear();
    Raise(2);
    EXPECT_EQ(log, (Log{"first:2", "A:2", "Late:2"}));
}

// The thrower is subscribed first, so the missing B entry shows that the raise stopped there.
TEST_F(Bus, AThrowingListenerEndsItsRaiseAndTheErrorReachesTheRaiser) {
    Listener& a = Make("A");
    Listener& b = Make("B");
    auto sa = bus.Subscribe<PhaseChangeEvent>(Delegate<&Listener::Throw>(&a));
    auto sb = bus.Subscribe<PhaseChangeEvent>(Delegate<&Listener::Phase>(&b));
    EXPECT_THROW(Raise(1), std::runtime_error);
    EXPECT_EQ(log, Log{"A:throws"});
    // With the thrower gone the second raise can finish. The log is not cleared, so its old entry
    // still leads the expected list.
    sa.Reset();
    Raise(2);
    EXPECT_EQ(log, (Log{"A:throws", "B:2"})) << "the bus is whole after the error";
}

// A is added without a subscription, so nothing but the destruction of its object can take it off.
// The count is read after the raise and must no longer include it.
TEST_F(Bus, AListenerWhoseComponentIsGoneIsNeverCalled) {
    Listener& a = Make("A");
    Listener& b = Make("B");
    bus.AddListener<PhaseChangeEvent>(Delegate<&Listener::Phase>(&a));
    auto sb = bus.Subscribe<PhaseChangeEvent>(Delegate<&Listener::Phase>(&b));
    world.Destroy(a.GetGameObject());
    world.Step();
    Raise(1);
    EXPECT_EQ(log, Log{"B:1"});
    EXPECT_EQ(bus.ListenerCount<PhaseChangeEvent>(), 1u);
}

class BusAcrossALevel : public ThalvorTest::ThalvorWorld {};

TEST_F(BusAcrossALevel, TheLevelsListenersAreGoneOnceItHasUnloaded) {
    // The baseline is taken before the level loads and compared with the count after it has gone,
    // so listeners that were there from the start do not matter.
    const std::size_t before = EventsJunction::instance(world).ListenerCount();
    ASSERT_TRUE(ReachThalvor());
    EXPECT_GT(EventsJunction::instance(world).ListenerCount(), before + 10);
    EXPECT_GT(EventsJunction::instance(world).ListenerCount<Thalvor::EventsSystem::WorldShiftEvent>(), 3u);
    EXPECT_EQ(Thalvor::Boss::DashTarget::OnTargeted.In(world).Count(), 1u) << "the swimmer";
    app->LoadGame(0, 0);
    // Unloading takes a number of frames, so the counts are read only once the level is reported
    // gone.
    ASSERT_TRUE(world.RunUntil([&] { return !LevelLoaded(); }, 3000));
    EXPECT_EQ(EventsJunction::instance(world).ListenerCount(), before);
    // These lists are kept per world apart from the bus, so the bus count says nothing about them
    // and each is checked for itself.
    for (auto* list : {&Thalvor::Boss::DashTarget::OnTargeted, &Thalvor::Boss::DashTarget::OnHit, &Thalvor::Boss::DashTarget::OnExit})
        EXPECT_EQ(list->In(world).Count(), 0u);
}

}  // namespace
