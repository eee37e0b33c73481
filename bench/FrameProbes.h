#pragma once
// Where a frame's time and heap go, measured inside the frame: probe subsystems time an engine
// subsystem's phases (PhaseProbe), the physics library's own profile hooks time its step wherever it
// runs in this process (BulletStepTimer), and a frame's allocations are counted as it steps
// (FrameHeapUse). This header brings the kit together with the run of whole frames most benchmarks use.
#include <functional>

#include <benchmark/benchmark.h>

#include "bench/BenchClock.h"
#include "bench/BulletStepTimer.h"
#include "bench/FrameHeapUse.h"
#include "bench/PhaseProbe.h"
#include "engine/core/World.h"

namespace Bench {

// Whole frames of `world` (Step as the game loop runs it) until `done` or `maxFrames`, timed together
// by the wall clock; reports "frames", "fps", "allocs/frame" and "allocFrames%" (the share of frames
// that allocate at all) and hands back the frames.
long long RunWholeFrames(benchmark::State& state, Engine::World& world, long long maxFrames, const std::function<bool()>& done);

}  // namespace Bench
