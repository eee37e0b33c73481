/*
 * Gives components static access to the current world's clock, narrowing its double values to
 * float on each read. Every getter goes through State, so reads work without a world too.
 */
#include "engine/core/Time.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
const TimeState& State() {
    // With no current world, reads come from these defaults: a time scale of 1, a fixed delta of
    // 0.02 and zero for the other getters' numbers.
    static const TimeState none;
    World* w = World::Current();
    return w ? w->GetTime() : none;
}
}  // namespace

float Time::DeltaTime() { return static_cast<float>(State().deltaTime); }
float Time::UnscaledDeltaTime() { return static_cast<float>(State().unscaledDeltaTime); }
float Time::FixedDeltaTime() { return static_cast<float>(State().fixedDeltaTime); }
float Time::Now() { return static_cast<float>(State().time); }
float Time::UnscaledNow() { return static_cast<float>(State().unscaledTime); }
float Time::FixedNow() { return static_cast<float>(State().fixedTime); }
float Time::RealtimeSinceStartup() { return static_cast<float>(State().realtimeSinceStartup); }
float Time::TimeScale() { return static_cast<float>(State().timeScale); }
std::uint64_t Time::FrameCount() { return State().frameCount; }
bool Time::InPhysicsStep() { return State().inPhysicsStep; }

void Time::SetTimeScale(float value) {
    // The finite test is needed because NaN would pass the comparison with zero.
    if (!std::isfinite(value) || value < 0.0f) {
        Log::Error(fmt::format("The time scale cannot be {0}.", value));
        return;
    }
    if (World* w = World::Current()) w->GetTime().timeScale = value;
}

}  // namespace Engine
