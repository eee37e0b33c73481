#pragma once
#include <type_traits>

#include "engine/core/ComponentCopy.h"
#include "engine/core/RunState.h"

namespace Engine {

// A scalar whose start is the same for every object of its class (the engine's own bookkeeping in
// each component): it keeps only its value, half a RunState, and a copy made by Instantiate starts
// from `Start`. Any other copy is a plain copy of the value, as with a RunState.
template <class T, T Start = T{}>
    requires std::is_scalar_v<T>
class FixedRunState : public RunStateDetail::ScalarValue<T> {
    using Value = RunStateDetail::ScalarValue<T>;

public:
    FixedRunState() : Value(Start) {}
    FixedRunState(const FixedRunState& other) : Value(ComponentCopy::InProgress() ? Start : other.value) {}
    FixedRunState(FixedRunState&&) = default;
    FixedRunState& operator=(const FixedRunState&) = default;
    FixedRunState& operator=(FixedRunState&&) = default;
    FixedRunState& operator=(T v) {
        this->value = v;
        return *this;
    }
};

}  // namespace Engine
