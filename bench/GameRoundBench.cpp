// The whole game round played by the autopilot, headless, as `velmora play --autopilot` runs it: from
// boot through the hub, every episode's briefing, the episode itself and its scoring screen, back to
// the hub, until the autopilot has played every episode. Reports frames per second of the whole
// round, the frames it took, heap allocations per frame (mean and the share of frames that allocate
// at all) and whether it finished.
//
// BM_AutopilotGameRound/1 plays the game's own scenes (the episodes built so far, the rest their bare
// levels); /0, the baseline in the same run, the same round with every episode a bare level that ends
// by itself.
//
// BM_AutopilotRoundCpu/SEED plays the game's round for a seed and reports its frames per second of
// this thread's processor time ("frames/cpu-s"), which waiting for a processor on a busy machine does
// not blur; two builds compare by running it in turns.
#include <benchmark/benchmark.h>

#include "app/Autopilot/Autopilot.h"
#include "app/Content.h"
#include "bench/FrameProbes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "tests/app/support/RoundScenes.h"

namespace {

namespace Auto = Velmora::App::Autopilot;

// Boots the round for `seed` as the executable does; the autopilot, or none (with the reason given
// to `state`) when the game did not start.
Auto::Autopilot* BeginRound(benchmark::State& state, Engine::World& world, std::uint64_t seed, bool episodes) {
    Engine::Log::Clear();
    Engine::Random::InitState(seed);
    Velmora::App::RegisterContent(world);
    if (!episodes) AutopilotTest::RoundScenes::Register(world);
    Velmora::App::PlayOptions options;
    options.autopilot = true;
    options.seed = seed;
    if (!Velmora::App::BeginPlay(world, options)) {
        state.SkipWithError("the game did not start");
        return nullptr;
    }
    auto* autopilot = dynamic_cast<Auto::Autopilot*>(world.GetSubsystem<Engine::InputSystem>().Source());
    if (!autopilot) state.SkipWithError("no autopilot");
    return autopilot;
}

void BM_AutopilotGameRound(benchmark::State& state) {
    constexpr std::uint64_t Seed = 3;
    const bool episodes = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            Engine::World world;
            Auto::Autopilot* autopilot = BeginRound(state, world, Seed, episodes);
            if (!autopilot) break;
            state.ResumeTiming();
            Bench::RunWholeFrames(state, world, Velmora::App::PlayOptions::AutopilotFrameCap, [&] { return autopilot->Finished(); });
            state.PauseTiming();
            state.counters["finished"] = autopilot->Finished() && autopilot->Trouble().empty() ? 1 : 0;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AutopilotGameRound)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_AutopilotRoundCpu(benchmark::State& state) {
    const auto seed = static_cast<std::uint64_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        {
            Engine::World world;
            Auto::Autopilot* autopilot = BeginRound(state, world, seed, true);
            if (!autopilot) break;
            state.ResumeTiming();
            const double start = Bench::ThreadSeconds();
            long long frames = 0;
            while (!autopilot->Finished() && frames < Velmora::App::PlayOptions::AutopilotFrameCap) {
                world.Step();
                ++frames;
            }
            const double seconds = Bench::ThreadSeconds() - start;
            state.PauseTiming();
            state.counters["frames"] = static_cast<double>(frames);
            state.counters["frames/cpu-s"] = seconds > 0.0 ? static_cast<double>(frames) / seconds : 0.0;
            state.counters["finished"] = autopilot->RoundComplete() ? 1 : 0;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AutopilotRoundCpu)->Arg(3)->Arg(5)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
