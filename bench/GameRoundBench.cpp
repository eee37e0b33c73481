// The whole game round played by the autopilot, headless, as `velmora play --autopilot` runs it: from
// boot through the hub, every episode's briefing, the episode itself and its scoring screen, back to
// the hub, until the autopilot has played every episode. Reports frames per second of the whole
// round, the frames it took, heap allocations per frame (mean and the share of frames that allocate
// at all) and whether it finished.
//
// BM_AutopilotGameRound/1 plays the game's own scenes (the episodes built so far, the rest their bare
// levels); /0, the baseline in the same run, the same round with every episode a bare level that ends
// by itself.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/Autopilot/Autopilot.h"
#include "app/Content.h"
#include "bench/AllocationCounter.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Random.h"
#include "tests/app/support/RoundScenes.h"

namespace {

namespace Auto = Velmora::App::Autopilot;
constexpr std::uint64_t Seed = 3;

void BM_AutopilotGameRound(benchmark::State& state) {
    const bool episodes = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Log::Clear();
        {
            Engine::World world;
            Engine::Random::InitState(Seed);
            Velmora::App::RegisterContent(world);
            if (!episodes) AutopilotTest::RoundScenes::Register(world);
            Velmora::App::PlayOptions options;
            options.autopilot = true;
            options.seed = Seed;
            if (!Velmora::App::BeginPlay(world, options)) {
                state.SkipWithError("the game did not start");
                break;
            }
            auto* autopilot = dynamic_cast<Auto::Autopilot*>(world.GetSubsystem<Engine::InputSystem>().Source());
            if (!autopilot) {
                state.SkipWithError("no autopilot");
                break;
            }
            state.ResumeTiming();
            std::uint64_t allocations = 0, allocatingFrames = 0;
            long long frames = 0;
            const auto start = std::chrono::steady_clock::now();
            while (!autopilot->Finished() && frames < Velmora::App::PlayOptions::AutopilotFrameCap) {
                Bench::AllocationScope scope;
                world.Step();
                allocations += scope.Allocations();
                allocatingFrames += scope.Allocations() > 0 ? 1 : 0;
                ++frames;
            }
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.PauseTiming();
            state.counters["frames"] = static_cast<double>(frames);
            state.counters["fps"] = static_cast<double>(frames) / seconds;
            state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
            state.counters["allocFrames%"] = 100.0 * static_cast<double>(allocatingFrames) / static_cast<double>(frames);
            state.counters["finished"] = autopilot->Finished() && autopilot->Trouble().empty() ? 1 : 0;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AutopilotGameRound)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
