// The whole game loop through an arena match played by the autopilot, headless, as `velmora play
// --autopilot` runs it: the round goes from the hub to the arena (the other episodes are the bare
// levels that end by themselves), and from "Level begun: Orthelle" on every frame is measured until
// the match's end-of-level menu shows (a whole match of five minutes and its overtime, about 16,000 to
// 30,000 frames; at most 40,000). Reports frames per second of the whole loop, heap allocations per
// frame (mean, the share of frames that allocate at all, and the autopilot's own share), the frames
// the match took and the score it ended with. The same seed with an autopilot that does nothing in the
// arena is the baseline, in the same run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/Autopilot/Autopilot.h"
#include "app/Content.h"
#include "bench/AllocationScope.h"
#include "bench/FrameProbes.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/InputSource.h"
#include "engine/input/InputSystem.h"
#include "episodes/orthelle/content/OrthelleScene.h"
#include "tests/app/support/RoundScenes.h"

namespace {

namespace Auto = Velmora::App::Autopilot;
constexpr int ArenaGame = 5;

// The autopilot as the input source, counting the allocations its own sampling makes, so the
// player's share of a frame's allocations shows apart from the game's.
class CountedPilot final : public Engine::InputSource {
public:
    explicit CountedPilot(std::unique_ptr<Auto::Autopilot> pilot) : pilot(std::move(pilot)) {}
    void Sample(double time, double deltaTime, Engine::InputFrame& frame) override {
        Bench::AllocationScope scope;
        pilot->Sample(time, deltaTime, frame);
        allocations += scope.Allocations();
    }
    bool Finished() const override { return pilot->Finished(); }
    Auto::Autopilot& Pilot() { return *pilot; }
    std::uint64_t allocations = 0;

private:
    std::unique_ptr<Auto::Autopilot> pilot;
};
constexpr int MatchFrames = 40000;
constexpr std::uint64_t Seed = 7;

void BM_ArenaAutopilotMatch(benchmark::State& state) {
    const bool playing = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Log::Clear();
        bool begun = false, ended = false;
        int score = 0;
        {
            Engine::World world;
            Engine::Random::InitState(Seed);
            Engine::Log::SetEcho([&](const Engine::LogEntry& entry) {
                if (entry.text == "Level begun: Orthelle") begun = true;
                if (entry.text.rfind("End-of-level menu: Orthelle ", 0) == 0) {
                    ended = true;
                    const std::size_t at = entry.text.find("with a score of ");
                    if (at != std::string::npos) score = std::stoi(entry.text.substr(at + 16));
                }
            });
            Velmora::App::RegisterContent(world);
            AutopilotTest::RoundScenes::Register(world, ArenaGame);
            Velmora::App::PlayOptions options;
            options.autopilot = true;
            options.seed = Seed;
            if (!Velmora::App::BeginPlay(world, options)) {
                state.SkipWithError("the game did not start");
                break;
            }
            // The same autopilot as the command line's, before its first frame, behind the counter.
            auto counted = std::make_unique<CountedPilot>(std::make_unique<Auto::Autopilot>(world, Seed));
            CountedPilot& input = *counted;
            Auto::Autopilot* autopilot = &input.Pilot();
            world.GetSubsystem<Engine::InputSystem>().SetSource(std::move(counted));
            if (!playing) autopilot->SetPlayer(Orthelle::Content::OrthelleScene::SceneName, std::make_unique<Auto::WaitingPlayer>());
            world.RunUntil([&] { return begun || autopilot->Finished(); }, Velmora::App::PlayOptions::AutopilotFrameCap);
            if (!begun) {
                state.SkipWithError("the round never reached the arena");
                break;
            }

            state.ResumeTiming();
            input.allocations = 0;
            const long long frames = Bench::RunWholeFrames(state, world, MatchFrames, [&] { return ended; });
            state.PauseTiming();
            state.counters["pilotAllocs/frame"] = static_cast<double>(input.allocations) / static_cast<double>(frames);
            state.counters["score"] = score;
            state.counters["ended"] = ended ? 1 : 0;
        }
        Engine::Log::SetEcho(nullptr);
        state.ResumeTiming();
    }
}
// 1: the arena's player plays the match; 0: the autopilot waits in the arena (the baseline).
BENCHMARK(BM_ArenaAutopilotMatch)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
