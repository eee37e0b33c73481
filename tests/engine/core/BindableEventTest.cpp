/*
 * Listeners append to a shared log, which shows that changing the list during an invoke leaves
 * that round alone, and that copied events share neither listeners nor listener state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/BindableEvent.h"

namespace {

using Calls = std::vector<std::string>;

TEST(BindableEvents, RaiseOverTheListenersBoundWhenTheInvokeBegan) {
    Engine::BindableEvent<int> event;
    Calls calls;
    event.AddListener([&](int v) {
        calls.push_back("first:" + std::to_string(v));
        // Added during Invoke(1), so it misses that round and first logs "late:2".
        if (v == 1) event.AddListener([&](int w) { calls.push_back("late:" + std::to_string(w)); });
        // Clearing here does not cut the round short: "second:2" and "late:2" still follow, and
        // Invoke(3) logs nothing.
        if (v == 2) event.RemoveAllListeners();
    });
    event.AddListener([&](int v) { calls.push_back("second:" + std::to_string(v)); });
    event.AddListener(nullptr);  // bound to nothing: counted, never called
    event.Invoke(1);
    EXPECT_EQ(event.ListenerCount(), 4u);
    event.Invoke(2);
    event.Invoke(3);
    EXPECT_EQ(calls, (Calls{"first:1", "second:1", "first:2", "second:2", "late:2"}));
    EXPECT_EQ(event.ListenerCount(), 0u);
}

TEST(BindableEvents, ACopyHasCopiesOfTheListeners) {
    Engine::BindableEvent<> original;
    Calls calls;
    // The count lives inside the closure, so a copy made at n = 1 logs "count:2" next, whatever
    // the others do.
    original.AddListener([&calls, n = 0]() mutable { calls.push_back("count:" + std::to_string(++n)); });
    original.Invoke();
    Engine::BindableEvent<> copy(original);
    Engine::BindableEvent<> assigned;
    // Assignment must drop this listener, or "replaced" would show up in the log.
    assigned.AddListener([&] { calls.push_back("replaced"); });
    assigned = original;
    copy.Invoke();
    copy.Invoke();
    original.Invoke();
    assigned.Invoke();
    // Each copy goes on from the state the listener had when it was copied.
    EXPECT_EQ(calls, (Calls{"count:1", "count:2", "count:3", "count:2", "count:2"}));
    original.RemoveAllListeners();
    EXPECT_EQ(copy.ListenerCount(), 1u);
}

}  // namespace
