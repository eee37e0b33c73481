#pragma once
#include "engine/core/HandleTable.h"

namespace Engine {

// Anything that tells a time in seconds routines can wait on (engine time, a timeline's own time).
class ClockSource {
public:
    virtual ~ClockSource() = default;
    virtual double CurrentTime() const = 0;
    // A clock that can be destroyed while routines wait on it (a component) hands out its life
    // token, so the wait can tell it is gone instead of reading freed memory.
    virtual LifeToken ClockLifeToken() const { return {}; }
};

}  // namespace Engine
