/*
 * Remembers, for pairs of asked-for class and concrete component class, the result of converting
 * one to the other. Each asked-for class has a row in one flat table, indexed by the concrete
 * class's id; an entry stays Unknown until the row's probe is run on a component of that class.
 * Rows hold raw pointers into the table, so whatever moves the table must point them at it again.
 */
#include "engine/core/ComponentTypes.h"

#include <algorithm>

namespace Engine {

namespace {
// Room made with the world: classes (the table's width), asked-for classes (its rows; a block of
// rows), and the type records' slots, at most half full.
constexpr std::size_t TypeRoom = 1024;
constexpr std::size_t RowRoom = 256;
constexpr std::size_t SlotRoom = 2 * TypeRoom;
}  // namespace

ComponentTypes::ComponentTypes() : slots(SlotRoom), width(TypeRoom) {
    types.reserve(TypeRoom);
    rows.reserve(TypeRoom);
    listedRows.reserve(RowRoom);
    rowBlocks.push_back(std::make_unique<Conversions[]>(RowRoom));
    // Only reserved: the pages are taken as rows are made.
    table.reserve(RowRoom * TypeRoom);
}

ComponentTypes::~ComponentTypes() = default;

// The caller passes the free slot where the record belongs. The id is the class's index in both
// types and rows, so the two must grow together.
ComponentTypes::Id ComponentTypes::Add(const std::type_info& type, std::size_t slot) {
    const Id id = static_cast<Id>(types.size());
    types.push_back(&type);
    rows.push_back(nullptr);
    slots[slot] = {&type, id};
    // At most half full, so probing always meets an empty slot. The 1025th class takes the slots
    // from 2048 to 4096; doubling keeps the size a power of two, as the mask needs.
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
    if (id >= width) Relayout(width * 2, std::max<std::size_t>(rowCount, RowRoom));
    return id;
}

ComponentTypes::Conversions& ComponentTypes::MakeRow(Id id, Offset (*probe)(Component&)) {
    if (rowCount == rowBlocks.size() * RowRoom) rowBlocks.push_back(std::make_unique<Conversions[]>(RowRoom));
    // Must come before the resize, which could otherwise reallocate and leave the earlier rows'
    // offsets dangling. Row 257 at the starting width asks for room for 514.
    if ((rowCount + 1) * width > table.capacity()) Relayout(width, 2 * (rowCount + 1));
    table.resize((rowCount + 1) * width, Unknown);
    Conversions& to = rowBlocks[rowCount / RowRoom][rowCount % RowRoom];
    to.offsets = table.data() + rowCount * width;
    to.width = width;
    to.probe = probe;
    ++rowCount;
    rows[id] = &to;
    return to;
}

void ComponentTypes::Relayout(Id newWidth, std::size_t rowRoom) {
    std::vector<Offset> fresh;
    fresh.reserve(rowRoom * newWidth);
    fresh.resize(rowCount * newWidth, Unknown);
    for (std::size_t k = 0; k < rowCount; ++k)
        std::copy_n(table.begin() + static_cast<std::ptrdiff_t>(k * width), width,
                    fresh.begin() + static_cast<std::ptrdiff_t>(k * newWidth));
    table.swap(fresh);
    width = newWidth;
    for (std::size_t k = 0; k < rowCount; ++k) {
        Conversions& to = rowBlocks[k / RowRoom][k % RowRoom];
        to.offsets = table.data() + k * width;
        to.width = width;
    }
}

ComponentTypes::Offset ComponentTypes::Conversions::Learn(Component& component, Id concrete) {
    const Offset offset = probe(component);
    // Not attached yet, or being freed: nothing to learn it under.
    if (concrete >= width) return offset;
    // None is stored too, so a failed conversion is not probed again.
    offsets[concrete] = offset;
    if (listed && offset != None) AddMatch(concrete);
    return offset;
}

void ComponentTypes::Conversions::AddMatch(Id concrete) {
    if (matchCount < few.size()) {
        few[matchCount] = concrete;
    } else {
        more.push_back(concrete);
    }
    ++matchCount;
}

void ComponentTypes::Introduce(Component& component, Id concrete) {
    // Skipping known entries keeps a class from being added twice to a row's matches.
    for (Conversions* to : listedRows)
        if (to->Known(concrete) == Unknown) to->Learn(component, concrete);
}

}  // namespace Engine
