/*
 * Holds one bus per world and numbers the event types.
 */
#include "engine/core/WorldLocal.h"
#include "episodes/thalvor/eventssystem/EventsJunction.h"

namespace Thalvor::EventsSystem {

namespace {
const Engine::WorldLocal<EventsJunction> buses;
}  // namespace

EventsJunction& EventsJunction::instance(Engine::World& world) { return buses.In(world); }

EventsJunction& EventsJunction::instance() { return *buses; }

// The numbering is shared by all buses, so a type has the same slot in each, and a bus can have
// empty slots, which ListenerCount skips.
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
