#pragma once
#include "engine/core/HandleTable.h"

namespace Engine {

// The slot of one object, held from its construction to its destruction. The slot points at the
// Lifetime itself and handles keep their target's distance from it, so a copy of an object (a
// component copied by Instantiate) gets a slot of its own by copying its Lifetime member, with no
// help from the object.
class Lifetime {
public:
    Lifetime() : token(HandleTable::Acquire(this)) {}
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) = delete;
    ~Lifetime() { HandleTable::Release(token.index); }

    LifeToken Token() const { return token; }
    bool IsAlive() const { return token.Alive(); }
    // Marks the object gone before its memory is released (end-of-frame destroy).
    void Expire() { HandleTable::Expire(token.index); }

private:
    LifeToken token;
};

}  // namespace Engine
