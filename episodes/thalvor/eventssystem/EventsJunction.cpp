#include "episodes/thalvor/eventssystem/EventsJunction.h"

namespace Thalvor::EventsSystem {

EventsJunction& EventsJunction::instance() {
    // Never destroyed: subscriptions held by objects that outlive static destruction may still end
    // themselves against it.
    static EventsJunction* const bus = new EventsJunction();
    return *bus;
}

std::size_t EventsJunction::NextSlot() {
    static std::size_t next = 0;
    return next++;
}

std::size_t EventsJunction::ListenerCount() const {
    std::size_t count = 0;
    for (const auto& entry : entries)
        if (entry) count += entry->Count();
    return count;
}

}  // namespace Thalvor::EventsSystem
