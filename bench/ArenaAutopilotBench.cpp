// The whole game loop through an arena match played by the autopilot, headless, as `velmora play
// --autopilot` runs it: the round goes from the hub to the arena (the other episodes are the bare
// levels that end by themselves), and from "Level begun: Orthelle" on every frame is measured until
// the match's end-of-level menu shows, or 16,000 frames. Reports frames per second of the whole loop,
// heap allocations per frame (mean, and the share of frames that allocate at all), the frames the
// match took and the score it ended with. The same seed with an autopilot that does nothing in the
// arena is the baseline, in the same run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/Autopilot/ArenaPlayer.h"
#include "app/Autopilot/Autopilot.h"
#include "app/Content.h"
#include "bench/AllocationCounter.h"
#include "common/content/ApplicationScene.h"
#include "common/content/BareLevels.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Random.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneRegistry.h"

namespace {

namespace Auto = Velmora::App::Autopilot;
constexpr int ArenaGame = 5;
constexpr int MatchFrames = 16000;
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
            for (int game = 1; game < 7; ++game)
                if (game != ArenaGame)
                    world.GetRegistry().Register(Common::Content::ApplicationScene::LevelSceneName(game),
                                                 [game](Engine::Scene& scene) { Common::Content::BareLevels::Build(scene, game); });
            Velmora::App::PlayOptions options;
            options.autopilot = true;
            options.seed = Seed;
            if (!Velmora::App::BeginPlay(world, options)) {
                state.SkipWithError("the game did not start");
                break;
            }
            auto* autopilot = dynamic_cast<Auto::Autopilot*>(world.GetSubsystem<Engine::InputSystem>().Source());
            if (!playing) autopilot->SetPlayer(Auto::ArenaPlayer::SceneName, std::make_unique<Auto::WaitingPlayer>());
            world.RunUntil([&] { return begun || autopilot->Finished(); }, Velmora::App::PlayOptions::AutopilotFrameCap);
            if (!begun) {
                state.SkipWithError("the round never reached the arena");
                break;
            }

            state.ResumeTiming();
            std::uint64_t allocations = 0, allocatingFrames = 0;
            int frames = 0;
            const auto start = std::chrono::steady_clock::now();
            while (!ended && frames < MatchFrames) {
                Bench::AllocationScope scope;
                world.Step();
                allocations += scope.Allocations();
                allocatingFrames += scope.Allocations() > 0 ? 1 : 0;
                ++frames;
            }
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.PauseTiming();
            state.counters["frames"] = frames;
            state.counters["fps"] = frames / seconds;
            state.counters["allocs/frame"] = static_cast<double>(allocations) / frames;
            state.counters["allocFrames%"] = 100.0 * static_cast<double>(allocatingFrames) / frames;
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
