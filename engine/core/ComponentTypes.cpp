#include "engine/core/ComponentTypes.h"

#include <algorithm>

namespace Engine {

namespace {
// Room for every class a game of this size names, so that learning one in the middle of play (a
// class first asked about at its first spawn) takes nothing from the heap.
constexpr std::size_t SlotRoom = 2048;
constexpr std::size_t TypeRoom = SlotRoom / 2;
constexpr std::size_t OffsetRoom = 256;
}  // namespace

ComponentTypes::ComponentTypes() : slots(SlotRoom) {
    types.reserve(TypeRoom);
    rows.reserve(TypeRoom);
}

ComponentTypes::~ComponentTypes() = default;

ComponentTypes::Id ComponentTypes::Add(const std::type_info& type, std::size_t slot) {
    const Id id = static_cast<Id>(types.size());
    types.push_back(&type);
    rows.emplace_back();
    slots[slot] = {&type, id};
    if (types.size() * 2 > slots.size()) {
        // Twice the room, every record placed again.
        std::vector<Slot> old(slots.size() * 2);
        old.swap(slots);
        const std::size_t mask = slots.size() - 1;
        for (const Slot& s : old) {
            if (!s.type) continue;
            std::size_t i = Hash(*s.type) & mask;
            while (slots[i].type) i = (i + 1) & mask;
            slots[i] = s;
        }
    }
    return id;
}

ComponentTypes::Conversions& ComponentTypes::Row(Id id) {
    auto& row = rows[id];
    if (!row) {
        row = std::make_unique<Conversions>();
        row->offsets.reserve(std::max<std::size_t>(OffsetRoom, types.capacity()));
    }
    return *row;
}

ComponentTypes::Offset ComponentTypes::Conversions::Learn(Component& component, Id concrete) {
    const Offset offset = probe(component);
    if (concrete == NoId) return offset;  // not attached yet: nothing to learn it under
    if (concrete >= offsets.size()) offsets.resize(std::max<std::size_t>(concrete + 1, offsets.capacity()), Unknown);
    offsets[concrete] = offset;
    if (listed && offset != None) matches.push_back(concrete);
    return offset;
}

void ComponentTypes::Introduce(Component& component, Id concrete) {
    for (Conversions* to : listedRows)
        if (to->Known(concrete) == Unknown) to->Learn(component, concrete);
}

}  // namespace Engine
