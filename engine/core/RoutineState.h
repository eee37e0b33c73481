#pragma once
// What the scheduler keeps of one routine: its suspended frame, what it waits for, and where it sits
// among the routines nested in one another. Shared by the routine's handles, which watch it.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/HandleTable.h"

namespace Engine {

class ClockSource;
class Component;
class World;

enum class RoutineWait { None, Frame, EndOfFrame, PhysicsStep, Seconds, RealSeconds, Condition, Nested };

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

}  // namespace Engine
