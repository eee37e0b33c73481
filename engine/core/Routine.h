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
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/ClockSource.h"
#include "engine/core/FramePool.h"
#include "engine/core/RoutineState.h"

namespace Engine {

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

}  // namespace Engine
