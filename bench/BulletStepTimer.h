#pragma once
#include <cstdint>

#include "bench/BenchClock.h"

namespace Bench {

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

}  // namespace Bench
