#pragma once
// The per-object view of game time: the engine's scaled frame time multiplied by the scale of the
// clock the timeline runs on (a global clock by key, or the local clock on the same object). Routines
// wait in timeline seconds with `co_await WaitForSeconds{s, &timeline}`, so the wait follows pause
// and slow motion of its clocks. Components find theirs with GetComponentInParent<Timeline>(true) or
// on their root object, as they need.
#include <cstdint>
#include <string>

#include "engine/core/ClockSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace Engine {

class Clock;
class GlobalClock;
class LocalClock;
class Timekeeper;

enum class TimelineMode { Local, Global };

class Timeline : public Component, public ClockSource {
public:
    TimelineMode Mode() const { return mode; }
    void SetMode(TimelineMode value) {
        mode = value;
        reportedMissing = false;
        ForgetClock();
    }
    const std::string& GlobalClockKey() const { return globalClockKey; }
    void SetGlobalClockKey(std::string value) {
        globalClockKey = std::move(value);
        reportedMissing = false;
        ForgetClock();
    }

    // The product of the clock scales above this timeline. A timeline whose clock cannot be found
    // logs once and runs at the engine's own pace (scale 1).
    float TimeScale() const;
    // The engine's scaled delta of this frame (the fixed step inside a physics step) times TimeScale().
    double DeltaTime() const;
    // The physics step as this timeline sees it.
    double FixedDeltaTime() const;
    // Seconds of this timeline since it was set up; what waits on it count.
    double Time() const { return time; }
    double CurrentTime() const override { return time; }
    LifeToken ClockLifeToken() const override { return GetLifetime().Token(); }

    void OnCreate() override;

    // Timekeeper side, once per frame, after every clock's own step of `pass`.
    void AdvanceTime(double scaledDelta, std::uint64_t pass);

private:
    static constexpr std::uint64_t NoGeneration = ~std::uint64_t{0};
    // The clock as last found: kept while it lives and, for a global one, while no key has been taken
    // or given up since, so a frame looks nothing up by name.
    const Clock* FindClock() const;
    Clock* LookUpClock() const;
    void ForgetClock() { foundGeneration = NoGeneration; }

    TimelineMode mode = TimelineMode::Global;
    std::string globalClockKey;
    RunState<double> time;  // a copy's own time starts at 0
    mutable RunState<bool> reportedMissing;
    mutable RunState<Timekeeper*> keeper;
    mutable RunState<Handle<Clock>> found;
    mutable RunState<std::uint64_t> foundGeneration{NoGeneration};
};

}  // namespace Engine
