#pragma once
// State of one component's run (caches, counters, flags, what it found or made at activation): a
// copy made by Instantiate starts it as a freshly built component would, while the settings beside
// it are copied. Any other copy is a plain copy of the value.
//
// A RunState reads and writes as the T it holds: a class type is its base (members, arguments of
// type T&), a scalar converts to and from T. A trivially copyable T (numbers, flags, pointers,
// vectors of maths, small records) remembers the value it was built with, and that is where a copy
// starts; any other T (containers, owned objects) can only be built empty, and a copy starts empty.
#include <type_traits>
#include <utility>

#include "engine/core/ComponentCopy.h"

namespace Engine {

template <class T>
class RunState;

namespace RunStateDetail {
// What a scalar run state reads and writes as: the T it holds.
template <class T>
class ScalarValue {
public:
    operator T&() { return value; }
    operator const T&() const { return value; }
    T operator->() const
        requires std::is_pointer_v<T>
    {
        return value;
    }

protected:
    ScalarValue() = default;
    explicit ScalarValue(T v) : value(v) {}
    T value{};
};
}  // namespace RunStateDetail

// Scalars: numbers, flags, enumerations, pointers.
template <class T>
    requires std::is_scalar_v<T>
class RunState<T> : public RunStateDetail::ScalarValue<T> {
    using Value = RunStateDetail::ScalarValue<T>;

public:
    RunState() = default;
    RunState(T start) : Value(start), start(start) {}
    RunState(const RunState& other) : Value(ComponentCopy::InProgress() ? other.start : other.value), start(other.start) {}
    RunState(RunState&&) = default;
    RunState& operator=(const RunState&) = default;
    RunState& operator=(RunState&&) = default;
    RunState& operator=(T v) {
        this->value = v;
        return *this;
    }

    // A function pointer is called as itself.
    template <class... A>
        requires std::is_invocable_v<T, A...>
    decltype(auto) operator()(A&&... args) const {
        return this->value(std::forward<A>(args)...);
    }

private:
    T start{};
};

// Trivially copyable records (vectors, quaternions, plain structs): remember where they started.
template <class T>
    requires(std::is_class_v<T> && std::is_trivially_copyable_v<T>)
class RunState<T> : public T {
public:
    RunState() : T(), startedAs(static_cast<const T&>(*this)) {}
    template <class... A>
        requires(std::is_constructible_v<T, A...> && !(std::is_same_v<std::remove_cvref_t<A>, RunState> || ...))
    explicit RunState(A&&... args) : T(std::forward<A>(args)...), startedAs(static_cast<const T&>(*this)) {}
    RunState(const RunState& other)
        : T(ComponentCopy::InProgress() ? other.startedAs : static_cast<const T&>(other)), startedAs(other.startedAs) {}
    RunState(RunState&&) = default;
    RunState& operator=(const RunState&) = default;
    RunState& operator=(RunState&&) = default;
    using T::operator=;

private:
    T startedAs;  // named so as not to hide a member of T
};

// Everything else (containers, smart pointers, owned objects): built empty, and a copy made by
// Instantiate starts empty.
template <class T>
    requires(std::is_class_v<T> && !std::is_trivially_copyable_v<T>)
class RunState<T> : public T {
    static_assert(!std::is_final_v<T>, "a RunState holds its T as a base");

public:
    RunState() = default;
    RunState(const RunState& other) : RunState(other, std::bool_constant<std::is_copy_constructible_v<T>>()) {}
    RunState(RunState&&) = default;
    // Written out rather than defaulted: a T that cannot be copied makes this one unusable, not an error.
    RunState& operator=(const RunState& other) {
        T::operator=(static_cast<const T&>(other));
        return *this;
    }
    RunState& operator=(RunState&& other) {
        T::operator=(static_cast<T&&>(other));
        return *this;
    }
    using T::operator=;

private:
    RunState(const RunState& other, std::true_type) : T(ComponentCopy::InProgress() ? EmptyRunState() : other) {}
    // A T that cannot be copied (an owned object) starts empty in every copy.
    RunState(const RunState&, std::false_type) : T() {}
    static const T& EmptyRunState() {
        static const T empty{};
        return empty;
    }
};

}  // namespace Engine
