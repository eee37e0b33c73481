#pragma once
// Probe subsystems placed on either side of an engine subsystem in the world's order time its phases
// inside the frame.
#include "bench/BenchClock.h"
#include "engine/core/Subsystem.h"
#include "engine/core/World.h"

namespace Bench {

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

}  // namespace Bench
