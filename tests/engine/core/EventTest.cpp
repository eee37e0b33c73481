/*
 * Checks how an Event calls, adds and drops its delegates, above all when handlers change the
 * event in the middle of a raise. The table-driven part feeds each RaiseCase to a Harness, whose
 * listeners log their names and carry out scripted actions on their first call; the log is then
 * compared after two raises. The separate tests cover the change notification, virtual dispatch,
 * owner and key identity, and an event cleared or destroyed by its own handler. The rule behind
 * them is that a raise works through the list as it stood when the raise began.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

using Engine::Delegate;
using Engine::Event;

namespace {

using Calls = std::vector<std::string>;

// What a handler does the first time it is called.
struct Action {
    enum Kind { Add, Remove, RaiseAgain } kind;
    // RaiseAgain doesn't use it, so those rows leave it empty.
    std::string target;  // the handler added or removed
};

// One row of the table. The second raise shows what the first one left in the list, since
// first-call actions no longer run by then.
struct RaiseCase {
    const char* name;
    std::vector<std::string> subscribed;    // in order
    std::vector<std::string> unsubscribed;  // in order, before the first raise
    // Keyed by listener name; the actions run in the order given, which matters when an Add comes
    // before a RaiseAgain.
    std::map<std::string, std::vector<Action>> onFirstCall;
    Calls firstRaise;
    Calls secondRaise;
};

class Harness;

// Bound to the event by address, so it has to stay where it is while subscribed.
struct Listener {
    Harness* harness;
    std::string name;
    bool called = false;
    void OnValue(int);
};

// Must not be copied or moved: each listener keeps a pointer back to this object, and the event's
// delegates point at the listeners in the map, whose nodes stay put.
class Harness {
public:
    explicit Harness(const RaiseCase& c) : onFirstCall(c.onFirstCall) {
        for (const char* n : {"a", "b", "c", "d"}) listeners.emplace(n, Listener{this, n});
    }
    // Builds an equal delegate on each call, which is what lets -= find an earlier subscription.
    // Only the names a to d exist; at() throws for others.
    Delegate<int> Of(const std::string& name) { return Delegate<int>::Bind<&Listener::OnValue>(&listeners.at(name)); }

    void Called(Listener& l) {
        calls.push_back(l.name);
        // The call is logged before this check, so repeated calls still show in the order. The
        // flag is set before the actions run; otherwise RaiseAgain would call the same listener
        // and recurse without end.
        if (l.called) return;
        l.called = true;
        // For a listener without actions, operator[] inserts an empty list. A nested raise may do
        // so while this loop runs, which is harmless because inserting into a std::map leaves
        // references to other elements valid.
        for (const Action& a : onFirstCall[l.name]) {
            switch (a.kind) {
                case Action::Add: event += Of(a.target); break;
                case Action::Remove: event -= Of(a.target); break;
                case Action::RaiseAgain: event.Raise(0); break;
            }
        }
    }

    Event<int> event;
    Calls calls;

private:
    std::map<std::string, Listener> listeners;
    std::map<std::string, std::vector<Action>> onFirstCall;
};

void Listener::OnValue(int) { harness->Called(*this); }

class RaiseSemantics : public ::testing::TestWithParam<RaiseCase> {};

TEST_P(RaiseSemantics, CallsTheHandlersSubscribedWhenTheRaiseBegan) {
    const RaiseCase& c = GetParam();
    Harness h(c);
    // Subscribing goes through the names in order, so "a", "b", "a" puts the same delegate in the
    // list twice.
    for (const auto& n : c.subscribed) h.event += h.Of(n);
    for (const auto& n : c.unsubscribed) h.event -= h.Of(n);
    h.event.Raise(1);
    EXPECT_EQ(h.calls, c.firstRaise) << "first raise";
    h.calls.clear();
    h.event.Raise(2);
    EXPECT_EQ(h.calls, c.secondRaise) << "second raise";
}

// In each row the fields are name, subscribed, unsubscribed, first-call actions, first raise,
// second raise. Take the removal from "a", "b", "a" by b: the running raise still calls a, b, a,
// but the last "a" has left the event's list, so the next raise gives a, b.
const RaiseCase raiseCases[] = {
    {"InSubscriptionOrderAndTwiceSubscribedTwice", {"a", "b", "a"}, {}, {}, {"a", "b", "a"}, {"a", "b", "a"}},
    {"UnsubscribingRemovesTheLastMatchOnly", {"a", "b", "a"}, {"a"}, {}, {"a", "b"}, {"a", "b"}},
    {"UnsubscribingWhatIsNotSubscribedDoesNothing", {"a"}, {"b", "b"}, {}, {"a"}, {"a"}},
    {"EverySubscriptionRemovedLeavesNothing", {"a", "b"}, {"b", "a", "a"}, {}, {}, {}},
    {"AddedDuringARaiseWaitsForTheNextRaise", {"a"}, {}, {{"a", {{Action::Add, "b"}}}}, {"a"}, {"a", "b"}},
    {"AddedTwiceDuringARaiseIsCalledTwiceNextTime",
     {"a"}, {}, {{"a", {{Action::Add, "b"}, {Action::Add, "b"}}}}, {"a"}, {"a", "b", "b"}},
    {"RemovedDuringARaiseBeforeItIsReachedIsStillCalledInIt",
     {"a", "b"}, {}, {{"a", {{Action::Remove, "b"}}}}, {"a", "b"}, {"a"}},
    {"RemovedDuringARaiseAfterItWasCalled", {"a", "b"}, {}, {{"b", {{Action::Remove, "a"}}}}, {"a", "b"}, {"b"}},
    {"AHandlerRemovingItself", {"a", "b"}, {}, {{"a", {{Action::Remove, "a"}}}}, {"a", "b"}, {"b"}},
    {"RemovedDuringARaiseTakesTheLastOfTwo",
     {"a", "b", "a"}, {}, {{"b", {{Action::Remove, "a"}}}}, {"a", "b", "a"}, {"a", "b"}},
    {"AddedAndRemovedDuringOneRaise",
     {"a", "b"}, {}, {{"a", {{Action::Add, "c"}, {Action::Remove, "b"}, {Action::Add, "d"}}}}, {"a", "b"}, {"a", "c", "d"}},
    // The inner raise begins after the addition, so it calls the new handler; the outer one does not.
    {"ANestedRaiseSeesTheListAsItWasWhenItBegan",
     {"a", "b"}, {}, {{"a", {{Action::Add, "c"}, {Action::RaiseAgain, ""}}}}, {"a", "a", "b", "c", "b"}, {"a", "b", "c"}},
    {"ANestedRaiseAfterARemoval",
     {"a", "b", "c"}, {}, {{"b", {{Action::Remove, "c"}, {Action::RaiseAgain, ""}}}}, {"a", "b", "a", "b", "c"}, {"a", "b"}},
};

// GoogleTest builds the test names from these strings, so they must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Events, RaiseSemantics, ::testing::ValuesIn(raiseCases),
                         [](const ::testing::TestParamInfo<RaiseCase>& info) { return std::string(info.param.name); });

TEST(Events, LastHandlerRemovingItselfLeavesTheEventEmptyAndTellsSo) {
    Event<int> event;
    std::vector<bool> changes;
    // Set before the first subscription, so going from empty to one handler is recorded as true
    // and the removal as false.
    event.HandlersChanged = [&](bool has) { changes.push_back(has); };
    struct Self {
        Event<int>* event;
        int calls = 0;
        void On(int) {
            // Runs while the raise is still calling this very delegate. The second raise then
            // finds an empty list, so calls stays at 1.
            ++calls;
            *event -= Delegate<int>::Bind<&Self::On>(this);
        }
    } self{&event};
    event += Delegate<int>::Bind<&Self::On>(&self);
    event.Raise(1);
    event.Raise(2);
    EXPECT_EQ(self.calls, 1);
    EXPECT_TRUE(event.IsEmpty());
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST(Events, BindingAVirtualOperationReachesTheMostDerivedOverride) {
    struct Base {
        std::string* out;
        virtual ~Base() = default;
        virtual void Handle(int) { *out = "base"; }
    };
    struct Derived : Base {
        void Handle(int) override { *out = "derived"; }
    };
    Event<int> event;
    std::string out;
    Derived d;
    d.out = &out;
    // Binding names Base::Handle, yet the call goes through virtual dispatch. The removal below
    // has to use the same method and the same Base pointer to match.
    event += Delegate<int>::Bind<&Base::Handle>(static_cast<Base*>(&d));
    event.Raise(0);
    EXPECT_EQ(out, "derived");
    event -= Delegate<int>::Bind<&Base::Handle>(static_cast<Base*>(&d));
    EXPECT_TRUE(event.IsEmpty());
}

TEST(Events, OwnedCallablesAreIdentifiedByOwnerAndKey) {
    Event<int> event;
    int owner = 0;
    static const char keyA = 'a';
    static const char keyB = 'b';
    int hits = 0;
    event += Delegate<int>::Make(&owner, &keyA, [&](int) { hits += 1; });
    event += Delegate<int>::Make(&owner, &keyB, [&](int) { hits += 10; });
    // Removal matches on owner and key alone, so no callable is needed here. Only the keyB handler
    // is left, hence 10 hits rather than 11.
    event -= Delegate<int>::Make(&owner, &keyA, nullptr);
    event.Raise(0);
    EXPECT_EQ(hits, 10);
    event.RemoveAllOf(&owner);
    EXPECT_TRUE(event.IsEmpty());
}

// After the reset, the raise may touch neither the event nor its members, as both are gone; it
// must hold on to its list by itself.
TEST(Events, AHandlerMayDestroyTheEventItIsCalledFrom) {
    auto owned = std::make_unique<Event<>>();
    int after = 0;
    struct Killer {
        std::unique_ptr<Event<>>* event;
        bool addFirst;
        void Kill() {
            // A change just before the end: the raise's list and the event's new one part ways first.
            if (addFirst) **event += Delegate<>::Bind<&Killer::Kill>(this);
            event->reset();
        }
    };
    // With addFirst, the extra Kill joins after the raise began and so isn't called. If it were,
    // it would dereference the pointer that the reset left null.
    for (bool addFirst : {false, true}) {
        owned = std::make_unique<Event<>>();
        after = 0;
        Killer killer{&owned, addFirst};
        *owned += Delegate<>::Bind<&Killer::Kill>(&killer);
        *owned += Delegate<>::Make(&after, nullptr, [&] { ++after; });
        owned->Raise();
        EXPECT_EQ(owned, nullptr);
        EXPECT_EQ(after, 1) << "the raise finishes over the list it began with";
    }
}

// Clearing from the first handler doesn't stop the second: calls goes to 1, then 2. The next raise
// finds nothing and leaves it at 2.
TEST(Events, ClearDuringARaiseLetsItFinish) {
    Event<> event;
    int calls = 0;
    event += Delegate<>::Make(&event, nullptr, [&] {
        ++calls;
        event.Clear();
    });
    event += Delegate<>::Make(&calls, nullptr, [&] { ++calls; });
    event.Raise();
    EXPECT_EQ(calls, 2);
    event.Raise();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(event.IsEmpty());
}

}  // namespace
