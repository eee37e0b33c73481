#pragma once
// Resumable routines: C++20 coroutines owned by a component.
//
// Starting a routine runs its first step at once. It then resumes only at the frame phases the
// engine names: the next frame (a routine started in frame f resumes next in frame f + 1), the end of
// the frame, after the next physics step, once some seconds have passed (engine scaled time, real
// time, or any ClockSource such as a timeline), or once a condition holds (tested every frame).
// `co_await OtherRoutine()` runs a nested routine: its first step runs at once and the outer routine
// continues after it has ended; stopping the outer one stops the inner one.
//
// A routine is a small state machine under the syntax (running, suspended, done, stopped). Stop is
// idempotent and may be called from inside the routine itself: the frame is released as soon as the
// routine is off the stack, never while it runs. Deactivating an object ends its routines; disabling
// a component does not. An exception that escapes a step is logged and ends that routine only.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/ComponentCopy.h"
#include "engine/core/FramePool.h"
#include "engine/core/Handle.h"

namespace Engine {

class Component;
class World;

// Anything that tells a time in seconds routines can wait on (engine time, a timeline's own time).
class ClockSource {
public:
    virtual ~ClockSource() = default;
    virtual double CurrentTime() const = 0;
    // A clock that can be destroyed while routines wait on it (a component) hands out its life
    // token, so the wait can tell it is gone instead of reading freed memory.
    virtual LifeToken ClockLifeToken() const { return {}; }
};

struct NextFrame {};
struct EndOfFrame {};
struct NextPhysicsStep {};
struct WaitForSeconds {
    double seconds = 0.0;
    const ClockSource* clock = nullptr;  // none: the engine's scaled time
};
struct WaitForSecondsRealtime {
    double seconds = 0.0;
};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

enum class RoutineWait { None, Frame, EndOfFrame, PhysicsStep, Seconds, RealSeconds, Condition, Nested };

class Routine;

struct RoutineState;
// A fresh state, with its shared count, from the frame pool.
std::shared_ptr<RoutineState> MakeRoutineState();

struct RoutineState : std::enable_shared_from_this<RoutineState> {
    std::coroutine_handle<> coroutine;
    World* world = nullptr;
    Component* owner = nullptr;
    RoutineWait wait = RoutineWait::None;
    std::uint64_t registeredFrame = 0;
    std::uint64_t registeredPhysicsStep = 0;
    double wakeTime = 0.0;
    const ClockSource* clock = nullptr;
    LifeToken clockLife;  // set when the clock can die first
    std::function<bool()> condition;
    bool conditionValue = true;  // WaitUntil resumes when condition() == conditionValue
    std::shared_ptr<RoutineState> child;
    std::weak_ptr<RoutineState> parent;
    // The name it was started under (StartRoutine by name); empty for most. It reads a copy the
    // engine keeps of every name ever used, so starting a routine by name takes nothing from the heap.
    std::string_view name;
    bool running = false;
    bool done = false;
    bool stopped = false;

    RoutineState() = default;
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;
    ~RoutineState();
    bool Alive() const { return !done && !stopped; }
};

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

// The coroutine return type. Until started it owns its suspended frame.
class Routine {
public:
    struct promise_type;
    using CoroutineHandle = std::coroutine_handle<promise_type>;

    struct promise_type {
        std::shared_ptr<RoutineState> state;

        // Frames come from the frame pool: a routine started in steady play allocates nothing.
        static void* operator new(std::size_t bytes) { return FramePool::Allocate(bytes); }
        static void operator delete(void* frame, std::size_t bytes) noexcept { FramePool::Free(frame, bytes); }

        Routine get_return_object() { return Routine(CoroutineHandle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(CoroutineHandle handle) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        struct WaitAwaiter {
            RoutineState* state;
            bool await_ready() const noexcept { return false; }
            bool await_suspend(std::coroutine_handle<>) noexcept;
            void await_resume() const noexcept {}
        };
        struct NestedAwaiter {
            RoutineState* state;
            std::coroutine_handle<promise_type> child;
            bool await_ready() const noexcept { return false; }
            bool await_suspend(std::coroutine_handle<>);
            void await_resume();
        };

        WaitAwaiter await_transform(NextFrame);
        WaitAwaiter await_transform(EndOfFrame);
        WaitAwaiter await_transform(NextPhysicsStep);
        WaitAwaiter await_transform(WaitForSeconds wait);
        WaitAwaiter await_transform(WaitForSecondsRealtime wait);
        WaitAwaiter await_transform(WaitUntil wait);
        WaitAwaiter await_transform(WaitWhile wait);
        NestedAwaiter await_transform(Routine child);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : coroutine(std::exchange(other.coroutine, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Release();
            coroutine = std::exchange(other.coroutine, nullptr);
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Release(); }

    bool Valid() const { return static_cast<bool>(coroutine); }
    // Hands the suspended frame to the scheduler.
    CoroutineHandle Take() { return std::exchange(coroutine, nullptr); }

private:
    explicit Routine(CoroutineHandle handle) : coroutine(handle) {}
    void Release() {
        if (coroutine) coroutine.destroy();
        coroutine = nullptr;
    }
    CoroutineHandle coroutine;
};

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
