#pragma once
#include <cstdint>

#include "engine/core/HandleTable.h"

namespace Engine {

// What every handle holds, whatever it points at: the slot, the generation it had when the handle
// was made, and where the target sits relative to the slot's Lifetime. Instantiate rewrites the
// first two of a Ref it copied into the hierarchy it copies (see ComponentCopy).
class HandleId {
public:
    // Asks for the slot to be fetched into the cache ahead of a read (a pass over many handles).
    void Fetch() const { __builtin_prefetch(&HandleTable::At(index)); }

protected:
    friend class ComponentCopy;
    std::uint32_t index = 0;
    std::uint16_t generation = 0;
    std::int16_t offset = 0;
};

}  // namespace Engine
