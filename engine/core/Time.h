#pragma once
// The engine's clock, as components read it. Values are set by the world at each frame phase.
#include <cstdint>

namespace Engine {

struct TimeState {
    double deltaTime = 0.0;          // scaled, of this frame (the fixed delta inside a physics step)
    double unscaledDeltaTime = 0.0;
    double fixedDeltaTime = 0.02;
    double time = 0.0;               // scaled time at the start of this frame
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double realtimeSinceStartup = 0.0;
    double timeScale = 1.0;
    double maximumDeltaTime = 1.0 / 3.0;
    std::uint64_t frameCount = 0;
    std::uint64_t physicsStepCount = 0;
    bool inPhysicsStep = false;
};

// Static access to the current world's clock.
class Time {
public:
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static float Now();              // scaled time
    static float UnscaledNow();
    static float FixedNow();
    static float RealtimeSinceStartup();
    static float TimeScale();
    // Refused with a log line when negative or not finite.
    static void SetTimeScale(float value);
    static std::uint64_t FrameCount();
    static bool InPhysicsStep();
};

}  // namespace Engine
