/*
 * Checks how an event keeps and calls its handlers: their order, how one is found again for
 * removal, and what happens when a handler changes the list, or destroys the event, while it is
 * being raised. Listeners append their name and the value to one list shared through the fixture,
 * so a test compares the exact sequence of calls. They also hold pointers to the event and to one
 * another, which lets a handler add or remove in the middle of a raise.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/events/Event.h"

using Engine::Delegate;
using Engine::Event;

namespace {

// The pointers are borrowed, and a test sets victim or added before raising a handler that uses
// it. A delegate is bound to the listener's address, so a copy would count as another subscriber.
struct Listener {
    std::vector<std::string>* calls;
    std::string name;
    Event<int>* event = nullptr;
    Listener* victim = nullptr;
    Listener* added = nullptr;

    void OnValue(int v) { calls->push_back(name + ":" + std::to_string(v)); }
    void RemoveSelf(int v) {
        OnValue(v);
        // A newly bound delegate matches the subscribed one because method and object are the
        // same.
        event->Remove(Delegate<int>::Bind<&Listener::RemoveSelf>(this));
    }
    void RemoveVictim(int v) {
        OnValue(v);
        event->Remove(Delegate<int>::Bind<&Listener::OnValue>(victim));
    }
    void AddOther(int v) {
        OnValue(v);
        event->Add(Delegate<int>::Bind<&Listener::OnValue>(added));
    }
};

class Events : public ::testing::Test {
protected:
    // Returns by value, so bind to the variable that receives the result.
    Listener Make(std::string name) { return Listener{&calls, std::move(name), &event}; }
    Event<int> event;
    std::vector<std::string> calls;
};

TEST_F(Events, RaiseCallsHandlersInSubscriptionOrderAndTwiceSubscribedTwice) {
    Listener a = Make("a"), b = Make("b");
    event += Delegate<int>::Bind<&Listener::OnValue>(&a);
    event += Delegate<int>::Bind<&Listener::OnValue>(&b);
    event += Delegate<int>::Bind<&Listener::OnValue>(&a);
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:1", "b:1", "a:1"}));
}

TEST_F(Events, UnsubscribingWithAFreshDelegateRemovesTheLastMatchOnly) {
    Listener a = Make("a"), b = Make("b");
    event += Delegate<int>::Bind<&Listener::OnValue>(&a);
    event += Delegate<int>::Bind<&Listener::OnValue>(&b);
    event += Delegate<int>::Bind<&Listener::OnValue>(&a);
    // The list a, b, a becomes a, b. Taking out the first match would leave b, a and the calls
    // b:2, a:2.
    event -= Delegate<int>::Bind<&Listener::OnValue>(&a);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:2", "b:2"}));
    event -= Delegate<int>::Bind<&Listener::OnValue>(&b);
    event -= Delegate<int>::Bind<&Listener::OnValue>(&b);  // not subscribed: nothing happens
    event -= Delegate<int>::Bind<&Listener::OnValue>(&a);
    EXPECT_TRUE(event.IsEmpty());
}

TEST_F(Events, HandlerAddedDuringARaiseWaitsForTheNextRaise) {
    Listener adder = Make("adder"), late = Make("late");
    adder.added = &late;
    event += Delegate<int>::Bind<&Listener::AddOther>(&adder);
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"adder:1"}));
    calls.clear();
    // The adder goes first, or the second raise would record adder:2 and add late once more.
    event -= Delegate<int>::Bind<&Listener::AddOther>(&adder);
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"late:2"}));
}

TEST_F(Events, HandlerRemovedDuringARaiseBeforeItIsReachedIsStillCalledInIt) {
    Listener remover = Make("remover"), victim = Make("victim");
    remover.victim = &victim;
    event += Delegate<int>::Bind<&Listener::RemoveVictim>(&remover);
    event += Delegate<int>::Bind<&Listener::OnValue>(&victim);
    event.Raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"remover:1", "victim:1"}));
    calls.clear();
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"remover:2"}));
}

TEST_F(Events, LastHandlerRemovingItselfLeavesTheEventEmptyAndTellsSo) {
    std::vector<bool> changes;
    event.HandlersChanged = [&](bool has) { changes.push_back(has); };
    Listener self = Make("self");
    event += Delegate<int>::Bind<&Listener::RemoveSelf>(&self);
    event.Raise(1);
    // The list is empty by now, so this adds neither a call nor a change.
    event.Raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"self:1"}));
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(Events, BindingAVirtualOperationReachesTheMostDerivedOverride) {
    struct Base {
        std::string* out;
        virtual ~Base() = default;
        virtual void Handle(int) { *out = "base"; }
    };
    struct Derived : Base {
        void Handle(int) override { *out = "derived"; }
    };
    std::string out;
    Derived d;
    d.out = &out;
    // The cast makes the object's type match the class that declares the method; the call is still
    // dispatched virtually.
    event += Delegate<int>::Bind<&Base::Handle>(static_cast<Base*>(&d));
    event.Raise(0);
    EXPECT_EQ(out, "derived");
    event -= Delegate<int>::Bind<&Base::Handle>(static_cast<Base*>(&d));
    EXPECT_TRUE(event.IsEmpty());
}

TEST_F(Events, OwnedCallablesAreIdentifiedByOwnerAndKey) {
    int owner = 0;
    // The keys count by their addresses, not their characters, hence the static storage.
    static const char keyA = 'a';
    static const char keyB = 'b';
    int hits = 0;
    event += Delegate<int>::Make(&owner, &keyA, [&](int) { hits += 1; });
    event += Delegate<int>::Make(&owner, &keyB, [&](int) { hits += 10; });
    // Owner and key alone decide the match, so a null callable is enough to remove. Only the
    // second handler is left: 10, not 11.
    event -= Delegate<int>::Make(&owner, &keyA, nullptr);
    event.Raise(0);
    EXPECT_EQ(hits, 10);
}

TEST_F(Events, AHandlerMayDestroyTheEventItIsCalledFrom) {
    auto owned = std::make_unique<Event<>>();
    int after = 0;
    struct Killer {
        std::unique_ptr<Event<>>* event;
        void Kill() { event->reset(); }
    } killer{&owned};
    *owned += Delegate<>::Bind<&Killer::Kill>(&killer);
    *owned += Delegate<>::Make(&after, nullptr, [&] { ++after; });
    // The first handler resets the pointer that holds the event.
    owned->Raise();
    EXPECT_EQ(owned, nullptr);
    EXPECT_EQ(after, 1);  // the raise finished over its own copy of the list
}

}  // namespace
