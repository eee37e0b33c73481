#include "bench/FrameProbes.h"

#include <cstring>

#include <LinearMath/btQuickprof.h>

namespace Bench {

namespace {

struct StepClock {
    int depth = 0;
    bool timing = false;
    Clock::time_point start{};
    Clock::duration total{};
    std::uint64_t steps = 0;
    btEnterProfileZoneFunc* previousEnter = nullptr;
    btLeaveProfileZoneFunc* previousLeave = nullptr;
} stepClock;

void EnterZone(const char* name) {
    if (stepClock.depth++ == 0 && std::strcmp(name, "internalSingleStepSimulation") == 0) {
        stepClock.timing = true;
        stepClock.start = Clock::now();
    }
}

void LeaveZone() {
    if (--stepClock.depth == 0 && stepClock.timing) {
        stepClock.total += Clock::now() - stepClock.start;
        stepClock.timing = false;
        ++stepClock.steps;
    }
}

}  // namespace

BulletStepTimer::BulletStepTimer() {
    stepClock = StepClock{};
    stepClock.previousEnter = btGetCurrentEnterProfileZoneFunc();
    stepClock.previousLeave = btGetCurrentLeaveProfileZoneFunc();
    btSetCustomEnterProfileZoneFunc(&EnterZone);
    btSetCustomLeaveProfileZoneFunc(&LeaveZone);
}

BulletStepTimer::~BulletStepTimer() {
    btSetCustomEnterProfileZoneFunc(stepClock.previousEnter);
    btSetCustomLeaveProfileZoneFunc(stepClock.previousLeave);
}

Clock::duration BulletStepTimer::Total() const { return stepClock.total; }
std::uint64_t BulletStepTimer::Steps() const { return stepClock.steps; }
void BulletStepTimer::Reset() {
    stepClock.total = Clock::duration{};
    stepClock.steps = 0;
}

void FrameHeapUse::Add(const AllocationScope& scope) {
    allocations += scope.Allocations();
    allocatingFrames += scope.Allocations() > 0 ? 1 : 0;
    heapBlocks += scope.HeapBlocks();
}

void FrameHeapUse::Report(benchmark::State& state) const {
    const auto perFrame = [](std::uint64_t total) {
        return benchmark::Counter(static_cast<double>(total), benchmark::Counter::kAvgIterations);
    };
    state.counters["allocs"] = perFrame(allocations);
    state.counters["allocFrames"] = perFrame(allocatingFrames);
    state.counters["heapBlocks"] = perFrame(heapBlocks);
}

long long RunWholeFrames(benchmark::State& state, Engine::World& world, long long maxFrames, const std::function<bool()>& done) {
    FrameHeapUse heap;
    long long frames = 0;
    const Clock::time_point start = Clock::now();
    while (!done() && frames < maxFrames) {
        heap.Count([&] { world.Step(); });
        ++frames;
    }
    const double seconds = Seconds(Clock::now() - start);
    const double counted = static_cast<double>(frames);
    state.counters["frames"] = counted;
    state.counters["fps"] = counted / seconds;
    state.counters["allocs/frame"] = static_cast<double>(heap.Allocations()) / counted;
    state.counters["allocFrames%"] = 100.0 * static_cast<double>(heap.AllocatingFrames()) / counted;
    return frames;
}

}  // namespace Bench
