#pragma once
#include <utility>

#include "engine/core/RoutineHandle.h"

namespace Engine {

// A property that holds a routine: assigning stops the routine it held, stores the new handle and
// starts the new routine when there is one. A routine that ends by itself reads as not running.
class RoutineSlot {
public:
    void Set(RoutineHandle handle) {
        current.Stop();
        current = std::move(handle);
    }
    void Stop() { Set({}); }
    bool IsRunning() const { return current.IsRunning(); }
    const RoutineHandle& Handle() const { return current; }

private:
    RoutineHandle current;
};

}  // namespace Engine
