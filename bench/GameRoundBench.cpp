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

#include "app/Autopilot/Autopilot.h"
#include "app/Content.h"
#include "bench/FrameProbes.h"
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
            Bench::RunWholeFrames(state, world, Velmora::App::PlayOptions::AutopilotFrameCap, [&] { return autopilot->Finished(); });
            state.PauseTiming();
            state.counters["finished"] = autopilot->Finished() && autopilot->Trouble().empty() ? 1 : 0;
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AutopilotGameRound)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
