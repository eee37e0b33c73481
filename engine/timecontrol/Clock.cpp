/*
 * Works out a clock's scale as its local scale times the product the Timekeeper gathers up the
 * parent chain, and moves the local scale through linear eases. Once a frame the keeper runs
 * AdvanceEase on its clocks and only then AdvanceTime, so time is counted at scales that have
 * already moved.
 */
#include "engine/timecontrol/Clock.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/timecontrol/GlobalClock.h"
#include "engine/timecontrol/Timekeeper.h"

namespace Engine {

void Clock::SetLocalTimeScale(float value) {
    if (!std::isfinite(value) || value < 0.0f) {
        Log::ErrorFormat("A clock's time scale cannot be {0}; it stays {1}.", value, localTimeScale);
        return;
    }
    easing = false;
    localTimeScale = value;
}

float Clock::ParentTimeScale() const {
    if (parentKey.empty()) return 1.0f;
    if (!keeper) keeper = &GetWorld().GetSubsystem<Timekeeper>();
    return keeper->TimeScaleAbove(*this);
}

const GlobalClock* Clock::ParentClock(const Timekeeper& in) const {
    if (parentKey.empty()) return nullptr;
    // Both tests are needed: the generation notices a key changing hands, the handle a parent that
    // is gone. The cast holds because only a GlobalClock is ever stored here.
    if (parentGeneration == in.Generation())
        if (const Clock* kept = parent.Get()) return static_cast<const GlobalClock*>(kept);
    GlobalClock* found = in.GetClock(parentKey);
    parent = Handle<Clock>(found);
    parentGeneration = found ? in.Generation() : NoGeneration;
    return found;
}

float Clock::TimeScale() const { return localTimeScale * ParentTimeScale(); }

double Clock::DeltaTime() const { return GetWorld().GetTime().deltaTime * static_cast<double>(TimeScale()); }

void Clock::Ease(float target, float duration, EaseMode mode) {
    if (!std::isfinite(target) || target < 0.0f || !std::isfinite(duration)) {
        Log::ErrorFormat("A clock cannot ease to {0} over {1} seconds; its time scale stays {2}.", target, duration,
                         localTimeScale);
        return;
    }
    const float change = std::fabs(target - localTimeScale);
    // From 1 to 0.25 with a duration of 2, Steady lasts 2 * 0.75 = 1.5 seconds and Fixed lasts 2.
    const double length = mode == EaseMode::Steady ? static_cast<double>(duration) * change : duration;
    // Cleared before the early return, so a zero-length ease also ends one still running.
    easing = false;
    easeTarget = target;
    if (length <= 0.0 || change == 0.0f) {
        localTimeScale = target;
        return;
    }
    easing = true;
    easeStart = localTimeScale;
    easeLength = length;
    easeElapsed = 0.0;
}

void Clock::AdvanceEase(double unscaledDelta) {
    if (!easing) return;
    easeElapsed += unscaledDelta;
    // Frame deltas summed in binary fall a hair short of round durations; that hair is no frame.
    if (easeElapsed >= easeLength - 1e-9) {
        localTimeScale = easeTarget;
        easing = false;
        return;
    }
    // Easing 1 to 0 over 2 seconds, 0.5 seconds in gives t = 0.25 and a scale of 0.75.
    const double t = easeElapsed / easeLength;
    localTimeScale = static_cast<float>(easeStart + (static_cast<double>(easeTarget) - easeStart) * t);
}

void Clock::AdvanceTime(double scaledDelta, std::uint64_t pass) {
    const float scale = TimeScale();
    time += scaledDelta * static_cast<double>(scale);
    scalePass = pass;
    passScale = scale;
}

}  // namespace Engine
