#pragma once
// A clock of the time-control layer: a local time scale, multiplied by the scale its parent clock
// shows, that can be eased toward a value. Global clocks (looked up by key) and local clocks (on one
// object, under a global clock) derive from it. Eases advance on the engine's unscaled frame time, so
// a clock eased to 0 can always be eased back.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {

class GlobalClock;
class Timekeeper;

// How an ease's duration is read. Steady: the duration is per whole unit of change (1 -> 0 over 1 s
// takes 1 s, 0.5 -> 0 takes 0.5 s). Fixed: the whole change takes the duration.
enum class EaseMode { Steady, Fixed };

class Clock : public Component {
public:
    // The key of the global clock above this one; empty: none (the scale stops here).
    const std::string& ParentKey() const { return parentKey; }
    void SetParentKey(std::string value) {
        parentKey = std::move(value);
        parentGeneration = NoGeneration;
    }

    float LocalTimeScale() const { return localTimeScale; }
    // Sets the scale at once and cancels a running ease. Negative or non-finite values are refused.
    void SetLocalTimeScale(float value);

    // The scale this clock shows: its local scale times the scale of every clock above it.
    float TimeScale() const;
    // The engine's scaled delta of the current frame (the fixed step inside a physics step) times
    // TimeScale().
    double DeltaTime() const;
    // Seconds of this clock since it was set up.
    double Time() const { return time; }

    // Eases the local scale from its current value to `target`. A new ease replaces a running one;
    // a zero-length ease (no change, or no duration) sets the target at once.
    void Ease(float target, float duration, EaseMode mode = EaseMode::Steady);
    bool IsEasing() const { return easing; }
    float EaseTarget() const { return easeTarget; }

    // Timekeeper side, once per frame. AdvanceTime keeps the scale it advanced by as the scale of
    // `pass` (the keeper's count of its frame steps), for the timelines under this clock.
    void AdvanceEase(double unscaledDelta);
    void AdvanceTime(double scaledDelta, std::uint64_t pass);
    // The scale kept for `pass`; the scale it shows now when it has not advanced in that pass.
    float PassTimeScale(std::uint64_t pass) const { return pass == scalePass ? static_cast<float>(passScale) : TimeScale(); }
    // The global clock holding ParentKey() in `keeper`, or none.
    const GlobalClock* ParentClock(const Timekeeper& keeper) const;

protected:
    // The parent's scale seen from here; 1 without a parent.
    float ParentTimeScale() const;

private:
    static constexpr std::uint64_t NoGeneration = ~std::uint64_t{0};

    std::string parentKey;
    // Every frame asks every clock's scale up its parents: the parent as last found is kept while it
    // lives and no key has been taken or given up (Timekeeper::Generation) or this clock's parent key
    // changed; none found is looked for again next time.
    mutable RunState<Timekeeper*> keeper;
    mutable RunState<Handle<Clock>> parent;
    mutable RunState<std::uint64_t> parentGeneration{NoGeneration};
    float localTimeScale = 1.0f;

    // A copy starts with no ease running and no time elapsed.
    RunState<bool> easing;
    RunState<float> easeStart{1.0f};
    RunState<float> easeTarget{1.0f};
    RunState<double> easeLength;
    RunState<double> easeElapsed;

    RunState<double> time;
    // What AdvanceTime kept: no scale changes between the keeper's clock and timeline steps, and the
    // timelines under one clock would each ask it up its parents again.
    RunState<std::uint64_t> scalePass;
    RunState<float> passScale{1.0f};
};

}  // namespace Engine
