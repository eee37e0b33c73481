/*
 * Checks that a Subscription ends its handler's registration exactly once, whatever order owners,
 * moves and the event itself go in. The tests hook small counters to an event, raise it and
 * compare the names that were called, in order. The harder cases end subscriptions or destroy the
 * event from inside one of its own calls.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Subscription.h"

using Engine::Delegate;
using Engine::Event;
using Engine::Subscription;

namespace {

struct Counter {
    // Not owned; the vector must outlive the counter.
    std::vector<std::string>* calls;
    std::string name;
    void On() { calls->push_back(name); }
    // The delegate holds this address, so the counter must stay alive and in place while it is
    // subscribed. Calling it twice gives two handlers with the same target.
    Delegate<> Handler() { return Delegate<>::Bind<&Counter::On>(this); }
};

class Subscriptions : public ::testing::Test {
protected:
    std::vector<std::string> Raise() {
        // Emptied first, so the result covers this one raise and not the ones before it.
        calls.clear();
        event.Raise();
        return calls;
    }
    std::vector<std::string> calls;
    Event<> event;
    Counter a{&calls, "a"}, b{&calls, "b"};
};

TEST_F(Subscriptions, EndsItsSubscriptionWhenItGoes) {
    {
        Subscription s = event.Subscribe(a.Handler());
        EXPECT_TRUE(s.IsActive());
        EXPECT_EQ(Raise(), (std::vector<std::string>{"a"}));
    }
    EXPECT_TRUE(event.IsEmpty());
}

TEST_F(Subscriptions, ResetEndsItOnceAndAgainDoesNothing) {
    Subscription first = event.Subscribe(a.Handler());
    // The same handler as first, so the two can be told apart only by the subscription and not by
    // what they call.
    Subscription second = event.Subscribe(a.Handler());
    Subscription other = event.Subscribe(b.Handler());
    first.Reset();
    EXPECT_FALSE(first.IsActive());
    first.Reset();  // must not take the second subscription with it
    EXPECT_EQ(Raise(), (std::vector<std::string>{"a", "b"}));
    second.Reset();
    EXPECT_EQ(Raise(), (std::vector<std::string>{"b"}));
}

// An owner that drops what it holds once the event has no handlers left, told so while its own
// subscription is ending: the subscription ends once and the event stays usable.
TEST_F(Subscriptions, EndingItAgainFromTheEventsEmptyNoticeEndsItOnce) {
    Subscription held = event.Subscribe(a.Handler());
    int told = 0;
    event.HandlersChanged = [&](bool has) {
        // Gaining a handler also raises the notice; only the loss of the last one matters here.
        if (has) return;
        ++told;
        // Runs while the outer Reset of the same subscription is still in progress. A told of 1
        // shows that this inner call does not end it, or notify, a second time.
        held.Reset();
    };
    held.Reset();
    EXPECT_FALSE(held.IsActive());
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(event.IsEmpty());
    // The lambda refers to told and held, which are locals, while event belongs to the fixture and
    // outlives them.
    event.HandlersChanged = nullptr;
    Subscription again = event.Subscribe(b.Handler());
    EXPECT_EQ(Raise(), (std::vector<std::string>{"b"}));
}

TEST_F(Subscriptions, AMoveCarriesTheSubscriptionAndTheSourceEndsNothing) {
    Subscription moved;
    {
        Subscription original = event.Subscribe(a.Handler());
        // After this, original goes out of scope holding nothing, so the handler must still be
        // called below.
        moved = std::move(original);
        EXPECT_FALSE(original.IsActive());
    }
    EXPECT_EQ(Raise(), (std::vector<std::string>{"a"}));
    Subscription constructed(std::move(moved));
    EXPECT_FALSE(moved.IsActive());
    std::vector<Subscription> held;
    held.push_back(std::move(constructed));
    held.push_back(event.Subscribe(b.Handler()));
    // Reallocation destroys the old, moved-from elements. If they still ended anything, the next
    // raise would miss a or b.
    held.reserve(64);  // the vector moves its elements
    EXPECT_EQ(Raise(), (std::vector<std::string>{"a", "b"}));
    held.clear();
    EXPECT_TRUE(event.IsEmpty());
}

TEST_F(Subscriptions, AssigningOverAnActiveOneEndsTheOldSubscription) {
    Subscription s = event.Subscribe(a.Handler());
    // The right side is subscribed first, so for a moment both handlers are registered; the
    // assignment then ends the old one.
    s = event.Subscribe(b.Handler());
    EXPECT_EQ(Raise(), (std::vector<std::string>{"b"}));
}

TEST_F(Subscriptions, OutlivingItsEventLeavesItEnded) {
    Subscription survivor, other;
    {
        Event<> shortLived;
        survivor = shortLived.Subscribe(a.Handler());
        other = shortLived.Subscribe(b.Handler());
    }
    EXPECT_FALSE(survivor.IsActive());
    EXPECT_FALSE(other.IsActive());
    // The event is already gone, so this must do nothing rather than reach for it.
    survivor.Reset();
    Subscription moved = std::move(other);
    EXPECT_FALSE(moved.IsActive());
}

TEST_F(Subscriptions, EndedDuringARaiseBeforeItIsReachedIsStillCalledInIt) {
    Subscription victim;
    struct Ender {
        Subscription* victim;
        void On() { victim->Reset(); }
    } ender{&victim};
    // Subscribed first, so it runs while the victim is still waiting its turn in the same raise.
    Subscription first = event.Subscribe(Delegate<>::Bind<&Ender::On>(&ender));
    victim = event.Subscribe(a.Handler());
    EXPECT_EQ(Raise(), (std::vector<std::string>{"a"}));
    // The ended handler is gone from the next raise on. Ender still runs but records nothing, so
    // the list is empty.
    EXPECT_EQ(Raise(), (std::vector<std::string>{}));
}

TEST_F(Subscriptions, AnEmptyHandlerGivesNoSubscription) {
    Subscription s = event.Subscribe(Delegate<>());
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(event.IsEmpty());
}

// The owner of the event destroys it from a handler while a subscription to it is still held.
TEST_F(Subscriptions, AnEventDestroyedDuringItsRaiseLetsItsSubscriptionsGo) {
    auto owned = std::make_unique<Event<>>();
    struct Killer {
        std::unique_ptr<Event<>>* event;
        // Destroys the event from within its own Raise, and leaves owned null.
        void Kill() { event->reset(); }
    } killer{&owned};
    Subscription kill = owned->Subscribe(Delegate<>::Bind<&Killer::Kill>(&killer));
    Subscription after = owned->Subscribe(a.Handler());
    owned->Raise();
    // The handler behind the killer is still called, so the raise carries on without the event
    // object.
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
    EXPECT_FALSE(kill.IsActive());
    EXPECT_FALSE(after.IsActive());
}

}  // namespace
