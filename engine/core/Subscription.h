#pragma once
// A scoped subscription: ends the subscription it was made for when it is reset, reassigned or
// destroyed, so a subscriber that holds one never needs paired unsubscribe code. Moving hands the
// subscription on; a copy (its component instantiated) has subscribed to nothing.
//
// A subscription may outlive its event: the event lets go of every subscription it handed out when it
// is destroyed, and those read as ended from then on. Ending one removes the last subscription of the
// same object and operation, as unsubscribing by hand would.
#include <cstddef>

#include "engine/core/Delegate.h"

namespace Engine {

class Subscription {
public:
    // The subscriptions handed out by one source (an event keeps one of these), so the source can let
    // them go when it ends. Neither copied nor moved: it lives inside its source.
    class List {
    public:
        List() = default;
        List(const List&) = delete;
        List& operator=(const List&) = delete;
        ~List();

    private:
        friend class Subscription;
        Subscription* first = nullptr;
    };

    // Ends the subscription of `handler` on `source`.
    using EndFunction = void (*)(void* source, const DelegateTarget& handler);

    Subscription() = default;
    // Made by the source once it has added the handler; see Event::Subscribe.
    Subscription(List& list, void* source, EndFunction end, DelegateTarget handler);
    Subscription(const Subscription&) : Subscription() {}
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription() { Reset(); }

    // Ends the subscription now; nothing when it has ended already or its event is gone.
    void Reset();
    bool IsActive() const { return list != nullptr; }

private:
    void Link(List& into);
    void Unlink();
    // Takes over other's place in its list; other reads as ended.
    void TakeFrom(Subscription& other);

    List* list = nullptr;
    Subscription* previous = nullptr;
    Subscription* next = nullptr;
    void* source = nullptr;
    EndFunction end = nullptr;
    DelegateTarget handler;
};

}  // namespace Engine
