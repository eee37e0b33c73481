// Routines: the waiting lists, resuming those whose wait is over, and releasing those that end.
#include "engine/core/World.h"

#include <algorithm>
#include <utility>

#include "engine/core/Log.h"

namespace Engine {

void World::AdoptRoutine(const std::shared_ptr<RoutineState>& state) {
    if (state->owner) state->owner->routines.push_back(state);
}

void World::Schedule(const std::shared_ptr<RoutineState>& state) {
    state->registeredFrame = time.frameCount;
    state->registeredPhysicsStep = time.physicsStepCount;
    switch (state->wait) {
        case RoutineWait::Frame:
        case RoutineWait::Seconds:
        case RoutineWait::RealSeconds:
        case RoutineWait::Condition: frameWaiters.push_back(state); break;
        case RoutineWait::PhysicsStep: physicsWaiters.push_back(state); break;
        case RoutineWait::EndOfFrame: endOfFrameWaiters.push_back(state); break;
        case RoutineWait::None:
        case RoutineWait::Nested: break;
    }
}

void World::ResumeRoutine(const std::shared_ptr<RoutineState>& state) {
    if (!state || !state->Alive() || !state->coroutine || state->running) return;
    std::shared_ptr<RoutineState> keep = state;
    state->running = true;
    state->wait = RoutineWait::None;
    state->coroutine.resume();
    state->running = false;
    if (!state->Alive()) ReleaseRoutine(state);
}

void World::ReleaseRoutine(const std::shared_ptr<RoutineState>& state) {
    auto c = std::exchange(state->coroutine, nullptr);
    if (c) c.destroy();
    if (state->wait != RoutineWait::None && state->wait != RoutineWait::Nested) {
        // Still held by its waiting list.
        state->wait = RoutineWait::None;
        ++endedWaiters;
        PruneWaiters();
    }
    if (Component* owner = state->owner) {
        auto& list = owner->routines;
        list.erase(std::remove(list.begin(), list.end(), state), list.end());
    }
    // A nested routine that ended or was stopped hands control back to the routine waiting on it.
    if (auto parent = state->parent.lock()) {
        if (parent->Alive() && !parent->running && parent->wait == RoutineWait::Nested && parent->child == state) {
            ResumeRoutine(parent);
        }
    }
}

void World::StopRoutine(const std::shared_ptr<RoutineState>& state) {
    if (!state || !state->Alive()) return;
    state->stopped = true;
    if (auto child = state->child) StopRoutine(child);
    if (state->running) return;  // released by ResumeRoutine once it is off the stack
    ReleaseRoutine(state);
}

bool World::FrameReady(RoutineState& s) {
    if (s.registeredFrame >= time.frameCount) return false;
    switch (s.wait) {
        case RoutineWait::Frame: return true;
        case RoutineWait::Seconds:
        // The same rounding allowance as delayed calls: summed frame deltas fall a hair short.
        case RoutineWait::RealSeconds:
            if (s.clockLife.Expired()) {
                // Its clock was destroyed: nothing can tell this wait's time any more.
                Log::Warning(fmt::format("A routine of {0} waited on a clock that was destroyed; it ends.",
                                         s.owner ? s.owner->TypeName() : std::string("(none)")));
                s.stopped = true;
                return false;
            }
            return !s.clock || s.clock->CurrentTime() + 1e-9 >= s.wakeTime;
        case RoutineWait::Condition: {
            bool value = s.conditionValue;
            try {
                value = s.condition ? s.condition() : s.conditionValue;
            } catch (const std::exception& e) {
                Log::Error(fmt::format("Exception in a routine's wait condition: {0}", e.what()));
                s.stopped = true;
                return false;
            }
            return value == s.conditionValue;
        }
        default: return false;
    }
}

bool World::PhysicsReady(RoutineState& s) { return s.registeredPhysicsStep < time.physicsStepCount; }
bool World::EndOfFrameReady(RoutineState&) { return true; }

void World::PruneWaiters() {
    constexpr std::size_t Least = 64;
    const std::size_t listed = frameWaiters.size() + physicsWaiters.size() + endOfFrameWaiters.size();
    if (endedWaiters < Least || 2 * endedWaiters < listed) return;
    // Exactly the entries a resume would skip and drop; the list being resumed (in the scratch list)
    // keeps its own until its walk ends.
    const auto ended = [](const std::shared_ptr<RoutineState>& s) { return !s->Alive() || !s->coroutine; };
    for (auto* list : {&frameWaiters, &physicsWaiters, &endOfFrameWaiters})
        list->erase(std::remove_if(list->begin(), list->end(), ended), list->end());
    endedWaiters = 0;
}

void World::ResumeList(std::vector<std::shared_ptr<RoutineState>>& list,
                       std::vector<std::shared_ptr<RoutineState>>& scratch, bool (World::*ready)(RoutineState&)) {
    if (list.empty()) return;
    scratch.swap(list);
    // The lists trade their rooms here: each is given the largest, so none grows again to a size
    // another has already reached.
    if (list.capacity() < scratch.capacity()) list.reserve(scratch.capacity());
    for (std::size_t i = 0; i < scratch.size(); ++i) {
        std::shared_ptr<RoutineState>& s = scratch[i];
        if (!s->Alive() || !s->coroutine) continue;
        if ((this->*ready)(*s)) {
            ResumeRoutine(s);
        } else if (s->stopped) {
            // The wait itself ended the routine (its clock died, its condition threw): release it.
            s->stopped = false;
            StopRoutine(s);
        } else {
            list.push_back(std::move(s));
        }
    }
    scratch.clear();
}

}  // namespace Engine
