// The underwater level's endless track at full speed.
//
// BM_ThalvorTrackFrame: a steady frame of the level in phase 1 with the player swimming at a dash's
// speed (four times the normal speed factor, 400 units a second at the phase's speed factor), so a
// module is laid and one taken back every three quarters of a second, every module coming from its
// pool (all pools set up before the measure, as the scene's set-up does). Besides the track, the
// frame runs what the level runs: the level controller's fog, the voice-over's looks, the caustics
// of every live module, the fish and the lights, and the world shift when it comes (every 37.5 s).
// Reports the time per frame, the heap allocations per frame (operator new) and every block taken
// from the C heap (the physics library's own included), and the modules laid in the measure. Run
// it beside BM_ArenaPeakFrame/1, its baseline.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/FrameProbes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/math/Random.h"
#include "episodes/thalvor/ThalvorGameManager.h"
#include "episodes/thalvor/autopilot/TunnelCourse.h"
#include "episodes/thalvor/environment/LevelBuilder.h"
#include "episodes/thalvor/environment/LevelModule.h"
#include "episodes/thalvor/player/PlayerControl.h"
#include "framework/blocks/Pool.h"
#include "tests/episodes/thalvor/support/StandaloneThalvor.h"
#include "tests/episodes/thalvor/support/SwimAlong.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr float DashSpeed = 4.0f;
// Past the first world shift (at 15000 units, about 65 s in: the swimmer slows round the bends), so
// the engine's lists of moved transforms and woken colliders have grown to what a shift of the whole
// track needs, and long enough that every pooled module has been laid once (a module's first use
// copies its materials and fills its lists): what is left is the steady frame, shifts included.
constexpr int WarmUpFrames = 150 * 60;

struct Track {
    Engine::World world;
    Thalvor::Content::ThalvorScene::Level level;

    Track() {
        Engine::Log::Clear();
        // The same track whatever ran before in this process: the modules drawn decide the highest
        // number of listeners and colliders at once, which the warm-up must have seen.
        Engine::Random::InitState(Engine::Random::DefaultSeed);
        world.GetRegistry().Register("ThalvorBench", [this](Engine::Scene& scene) {
            // The boss never gets away during the measure.
            Thalvor::Content::ThalvorTuning tuning;
            tuning.escapeDistance = 1e9f;
            level = ThalvorTest::BuildStandaloneThalvor(scene, tuning);
            level.player->GetComponent<Thalvor::Player::PlayerControl>()->normalSpeed = DashSpeed;
            for (const auto& pools : {level.track.connectors, level.track.modules})
                for (const auto& phase : pools)
                    for (QuorvexVR::Application::Pools::Pool* pool : phase) pool->Initialize();
        });
        world.GetSceneManager().LoadScene("ThalvorBench");
        world.Step();
        // The briefing's countdown sets the boss off along its path, as in the game: a boss left
        // standing holds the swimmer against it, and no module is laid.
        level.manager->CountDownStarted();
        level.manager->BeginGame();
        for (int i = 0; i < WarmUpFrames; ++i) Step();
        // What the set-up logged in a world without the application (the haptics find no input
        // manager) is not the measure's.
        Engine::Log::Clear();
    }

    // The swimmer heads down the tunnel, looking at the way on.
    void Step() {
        ThalvorTest::AimCameraAlong(course, level);
        world.Step(Frame);
    }

    Thalvor::Autopilot::TunnelCourse course;

    const Thalvor::Environment::LevelModule* Newest() const { return level.track.builder->currentModules.back().Get(); }
};

void BM_ThalvorTrackFrame(benchmark::State& state) {
    Track track;
    Bench::FrameHeapUse heap;
    int laid = 0;
    const Thalvor::Environment::LevelModule* newest = track.Newest();
    for (auto _ : state) {
        heap.Count([&] { track.Step(); });
        if (track.Newest() != newest) {
            newest = track.Newest();
            ++laid;
        }
    }
    heap.Report(state);
    state.counters["laid"] = laid;
    state.counters["live"] = static_cast<double>(track.level.track.builder->currentModules.size());
    state.counters["errors"] = static_cast<double>(Engine::Log::Lines(Engine::LogLevel::Error).size() +
                                                   Engine::Log::Lines(Engine::LogLevel::Warning).size());
}
BENCHMARK(BM_ThalvorTrackFrame)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace
