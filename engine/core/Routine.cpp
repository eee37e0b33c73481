/*
 * Turns each co_await in a routine into a record on its RoutineState, which the World uses to
 * resume it. An await_transform overload notes the kind of wait and its data, then WaitAwaiter
 * suspends the frame and hands the state to World::Schedule. Awaiting another Routine instead
 * gives the child a state of its own, adopts it into the same world and runs its first step at
 * once. The promise must have its state before the body first runs, because the overloads use it
 * unchecked.
 */
#include "engine/core/Routine.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

std::shared_ptr<RoutineState> MakeRoutineState() {
    return std::allocate_shared<RoutineState>(FramePool::Allocator<RoutineState>{});
}

// The promise holds a shared reference to this state, so destroying a frame can end up here.
// Whoever destroys the frame must clear `coroutine` first, or it would be destroyed twice.
RoutineState::~RoutineState() {
    if (coroutine && !running) {
        auto c = std::exchange(coroutine, nullptr);
        c.destroy();
    }
}

void RoutineHandle::Stop() {
    if (auto s = state.lock()) {
        if (s->world) s->world->StopRoutine(s);
    }
    state.reset();
}

// The frame stays suspended at its end and does not free itself; `done` is what makes Alive()
// false.
void Routine::promise_type::FinalAwaiter::await_suspend(CoroutineHandle handle) noexcept {
    if (auto& s = handle.promise().state) s->done = true;
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        // Rethrowing is how the handler gets at the exception's type; afterwards the coroutine
        // still reaches final_suspend, so the routine also ends as done.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    std::string owner = state && state->owner ? state->owner->TypeName() : std::string("(none)");
    Log::Error(fmt::format("Exception in a routine of {0}: {1}", owner, what));
}

bool Routine::promise_type::WaitAwaiter::await_suspend(std::coroutine_handle<>) noexcept {
    // A routine stopped from inside itself is released by whoever resumed it, once it is off the stack.
    if (!state->stopped && state->world) state->world->Schedule(state->shared_from_this());
    return true;
}

namespace {
Routine::promise_type::WaitAwaiter Wait(std::shared_ptr<RoutineState>& state, RoutineWait kind) {
    state->wait = kind;
    return {state.get()};
}
}  // namespace

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    return Wait(state, RoutineWait::Frame);
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(EndOfFrame) {
    return Wait(state, RoutineWait::EndOfFrame);
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextPhysicsStep) {
    return Wait(state, RoutineWait::PhysicsStep);
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForSeconds wait) {
    const ClockSource* clock = wait.clock ? wait.clock : (state->world ? &state->world->ScaledClock() : nullptr);
    state->clock = clock;
    state->clockLife = clock ? clock->ClockLifeToken() : LifeToken{};
    // With the clock at 10.0, a wait of 2.5 seconds gives a wake time of 12.5.
    state->wakeTime = (clock ? clock->CurrentTime() : 0.0) + wait.seconds;
    return Wait(state, RoutineWait::Seconds);
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime wait) {
    const ClockSource* clock = state->world ? &state->world->RealClock() : nullptr;
    state->clock = clock;
    state->wakeTime = (clock ? clock->CurrentTime() : 0.0) + wait.seconds;
    return Wait(state, RoutineWait::Seconds);
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitUntil wait) {
    state->condition = std::move(wait.condition);
    state->conditionValue = true;
    return Wait(state, RoutineWait::Condition);
}
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(WaitWhile wait) {
    state->condition = std::move(wait.condition);
    state->conditionValue = false;
    return Wait(state, RoutineWait::Condition);
}
Routine::promise_type::NestedAwaiter Routine::promise_type::await_transform(Routine child) {
    // Take empties the parameter, so its destructor does not destroy the child's frame.
    return {state.get(), child.Take()};
}

// Returning false carries on with the outer routine at once; true leaves it suspended.
bool Routine::promise_type::NestedAwaiter::await_suspend(std::coroutine_handle<>) {
    auto handle = std::exchange(child, nullptr);
    if (!handle) return false;
    if (state->stopped || !state->world) {
        handle.destroy();
        return false;
    }
    auto childState = MakeRoutineState();
    handle.promise().state = childState;
    childState->coroutine = handle;
    childState->world = state->world;
    childState->owner = state->owner;
    // The parent link is weak because the parent holds its child strongly; two strong links would
    // keep both alive.
    childState->parent = state->weak_from_this();
    state->child = childState;
    // Set before the child runs, since its first step may already stop the outer routine.
    state->wait = RoutineWait::Nested;
    state->world->AdoptRoutine(childState);
    state->world->ResumeRoutine(childState);
    if (!childState->Alive() || state->stopped) {
        // Ended within its first step: the outer routine goes straight on.
        state->child.reset();
        state->wait = RoutineWait::None;
        return false;
    }
    return true;
}

void Routine::promise_type::NestedAwaiter::await_resume() {
    state->child.reset();
    state->wait = RoutineWait::None;
}

}  // namespace Engine
