#pragma once
// Where a frame's time and heap go, measured inside the frame: probe subsystems placed on either side
// of an engine subsystem in the world's order time its phases, the physics library's own profile hooks
// time its step wherever it runs in this process (through the engine or driven directly), and a frame's
// allocations are counted as it steps.
#include <chrono>
#include <ctime>
#include <cstdint>
#include <functional>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "engine/core/Subsystem.h"
#include "engine/core/World.h"

namespace Bench {

using Clock = std::chrono::steady_clock;

inline double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// This thread's processor time in seconds: on a shared machine, time spent waiting for a processor
// would blur a ratio of two wall-clock times.
inline double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The time one subsystem (or the run of subsystems between two probes) spends in each phase.
struct PhaseTimes {
    Clock::duration frameStart{}, simulate{}, animate{};
    Clock::time_point opened{};
    Clock::duration Total() const { return frameStart + simulate + animate; }
    void Reset() { frameStart = simulate = animate = Clock::duration{}; }
};

// One side of a bracket; Closing adds the time since the opening probe ran to the phase's total.
template <int Order, bool Closing>
class PhaseProbe final : public Engine::Subsystem {
public:
    explicit PhaseProbe(Engine::World&) {}
    int Priority() const override { return Order; }
    void FrameStart(Engine::World&) override { Mark(&PhaseTimes::frameStart); }
    void Simulate(Engine::World&, float) override { Mark(&PhaseTimes::simulate); }
    void Animate(Engine::World&, float) override { Mark(&PhaseTimes::animate); }
    PhaseTimes* times = nullptr;

private:
    void Mark(Clock::duration PhaseTimes::*phase) {
        if (!times) return;
        if constexpr (Closing) times->*phase += Clock::now() - times->opened;
        else times->opened = Clock::now();
    }
};

// Brackets subsystem T (priority Order) with probes: made before it and after it at its priority,
// so the world's order (priority, then creation) runs them on either side of it. Call before
// anything else makes T.
template <class T, int Order>
void Bracket(Engine::World& world, PhaseTimes& times) {
    world.GetSubsystem<PhaseProbe<Order, false>>().times = &times;
    world.GetSubsystem<T>();
    world.GetSubsystem<PhaseProbe<Order, true>>().times = &times;
}

// Times the physics library's step (its zone "internalSingleStepSimulation": the whole step but the
// short per-body loops around it) while it lives. One at a time.
class BulletStepTimer {
public:
    BulletStepTimer();
    ~BulletStepTimer();
    BulletStepTimer(const BulletStepTimer&) = delete;
    BulletStepTimer& operator=(const BulletStepTimer&) = delete;

    Clock::duration Total() const;
    std::uint64_t Steps() const;
    void Reset();
};

// The heap use of the frames a benchmark steps, reported per iteration (a frame each) as "allocs"
// (operator new), "allocFrames" (the frames that allocate at all) and "heapBlocks" (C heap blocks).
class FrameHeapUse {
public:
    // Runs one frame (`step`) and counts what it allocated.
    template <class Step>
    void Count(Step&& step) {
        AllocationScope scope;
        step();
        Add(scope);
    }
    void Report(benchmark::State& state) const;
    std::uint64_t Allocations() const { return allocations; }
    std::uint64_t AllocatingFrames() const { return allocatingFrames; }

private:
    void Add(const AllocationScope& scope);

    std::uint64_t allocations = 0;
    std::uint64_t allocatingFrames = 0;
    std::uint64_t heapBlocks = 0;
};

// Whole frames of `world` (Step as the game loop runs it) until `done` or `maxFrames`, timed together
// by the wall clock; reports "frames", "fps", "allocs/frame" and "allocFrames%" (the share of frames
// that allocate at all) and hands back the frames.
long long RunWholeFrames(benchmark::State& state, Engine::World& world, long long maxFrames, const std::function<bool()>& done);

}  // namespace Bench
