/*
 * Swaps Bullet's profile zone hooks for its own pair while a timer lives and sums the wall time of
 * each outermost step zone. The hooks take no context argument, so they share one file-level
 * record with the constructor, getters and Reset.
 */
#include "bench/BulletStepTimer.h"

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
    // Every zone raises the depth, whatever its name, so that LeaveZone can pair with it; a step
    // inside another zone is not timed.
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
    // Saved after the record is cleared, which would otherwise wipe them before the destructor
    // restores them.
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

}  // namespace Bench
