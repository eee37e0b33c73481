#pragma once
#include <memory>
#include <utility>

#include "engine/core/ComponentCopy.h"
#include "engine/core/RoutineState.h"

namespace Engine {

// Watches one routine. A copy watches the same routine, except one made while its component is
// instantiated: the copy's routines are its own, so it watches none.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state(std::move(state)) {}
    RoutineHandle(const RoutineHandle& other) : state(ComponentCopy::InProgress() ? std::weak_ptr<RoutineState>() : other.state) {}
    RoutineHandle(RoutineHandle&&) = default;
    RoutineHandle& operator=(const RoutineHandle&) = default;
    RoutineHandle& operator=(RoutineHandle&&) = default;
    bool IsRunning() const {
        auto s = state.lock();
        return s && s->Alive();
    }
    void Stop();
    bool operator==(const RoutineHandle& other) const {
        return !state.owner_before(other.state) && !other.state.owner_before(state);
    }
    const std::weak_ptr<RoutineState>& State() const { return state; }

private:
    std::weak_ptr<RoutineState> state;
};

}  // namespace Engine
