#include "engine/core/WorldLocals.h"

#include "engine/core/World.h"

namespace Engine {

WorldLocals& WorldLocals::Of(World& world) { return world.Locals(); }

World* WorldLocals::CurrentWorld() { return World::Current(); }

void WorldLocals::Clear() {
    while (!made.empty()) {
        const std::size_t slot = made.back();
        made.pop_back();
        // Out of the table before it is destroyed, so its destructor finds it gone.
        std::unique_ptr<Value> value = std::move(values[slot]);
        value.reset();
    }
}

std::size_t WorldLocals::NewSlot() {
    // The numbering of keys, handed out as they are constructed: a table of names, not state of a
    // run. It never goes down, so a slot is never shared by two keys.
    static std::size_t next = 0;
    return next++;
}

}  // namespace Engine
