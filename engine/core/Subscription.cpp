/*
 * Keeps each source's live subscriptions in a doubly linked list threaded through the Subscription
 * objects themselves, so linking and unlinking allocate nothing. Being in a list is what makes a
 * subscription active: Reset unlinks and then calls the source's end function.
 */
#include "engine/core/Subscription.h"

namespace Engine {

Subscription::List::~List() {
    // Clearing list turns a later Reset into a no-op, so nothing calls into the destroyed source.
    for (Subscription* s = first; s;) {
        Subscription* following = s->next;
        s->list = nullptr;
        s->previous = s->next = nullptr;
        s = following;
    }
}

Subscription::Subscription(List& into, void* source, EndFunction end, DelegateTarget handler)
    : source(source), end(end), handler(handler) {
    Link(into);
}

Subscription::Subscription(Subscription&& other) noexcept { TakeFrom(other); }

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        Reset();
        TakeFrom(other);
    }
    return *this;
}

void Subscription::Reset() {
    if (!list) return;
    Unlink();
    // Unlinked first, so the list is whole whatever the removal's change notice does.
    end(source, handler);
}

void Subscription::Link(List& into) {
    list = &into;
    previous = nullptr;
    next = into.first;
    if (next) next->previous = this;
    into.first = this;
}

void Subscription::Unlink() {
    if (previous) previous->next = next;
    else list->first = next;
    if (next) next->previous = previous;
    list = nullptr;
    previous = next = nullptr;
}

// Neighbours point at the object's address, so a move must unlink other and link this one instead.
void Subscription::TakeFrom(Subscription& other) {
    source = other.source;
    end = other.end;
    handler = other.handler;
    if (!other.list) return;
    List& into = *other.list;
    other.Unlink();
    Link(into);
}

}  // namespace Engine
