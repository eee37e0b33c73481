// The flying level at its heaviest: BM_KestamirPeakFrame, a steady frame with as many enemies on
// their paths as the level lets live (five), their guns engaging the player as they pass, and the
// heat-vision beam held on, casting every physics step. The player hovers looking back down the
// course, so the enemies come at it in view and fly on past it; their health is set beyond what the
// measure can burn, so nobody dies or leaves and the frame stays the same frame. The game runs as
// `velmora play` runs it (the first scene, the briefing passed by the autopilot), then the held
// controller takes over. Reports the time per frame, the heap allocations per frame (operator new)
// and every block taken from the C heap, and the enemies alive. Run it beside BM_ArenaPeakFrame/1,
// its baseline.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/Content.h"
#include "bench/FrameProbes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/InputSource.h"
#include "engine/input/InputSystem.h"
#include "engine/math/Random.h"
#include "episodes/kestamir/HeatVision.h"
#include "episodes/kestamir/KT_SpawnManager.h"
#include "episodes/kestamir/KmirBranchingWaypoint.h"
#include "episodes/kestamir/KmirWaypointFollower.h"
#include "episodes/kestamir/content/KestamirScene.h"
#include "framework/blocks/Pool.h"

namespace {

using Kestamir::Content::KestamirScene;
constexpr int KestamirGame = 6;
constexpr float Frame = 1.0f / 60.0f;
constexpr int WarmUpFrames = 5 * 60;

class HeldInput final : public Engine::InputSource {
public:
    void Sample(double, double, Engine::InputFrame& out) override {
        frame.ClearEvents();
        out = frame;
    }
    bool Finished() const override { return false; }
    Engine::InputFrame frame;
};

struct Peak {
    Engine::World world;
    KestamirScene::Level level;
    HeldInput* input = nullptr;
    bool begun = false;

    Peak() {
        Engine::Log::Clear();
        Engine::Random::InitState(Engine::Random::DefaultSeed);
        Engine::Log::SetEcho([this](const Engine::LogEntry& entry) {
            if (entry.text == "Level begun: Kestamir") begun = true;
        });
        Velmora::App::RegisterContent(world);
        // A course long enough for the measure, nobody escaping, nobody burnt down, no waves of
        // its own: the five enemies are placed below.
        Kestamir::Content::KestamirTuning tuning;
        tuning.spineNodes = 120;
        tuning.timeToEscape = 1e9f;
        tuning.enemyHealth = 1000000000;
        tuning.firstWaveSeconds = 1e9f;
        world.GetRegistry().Register(KestamirScene::SceneName, [this, tuning](Engine::Scene& scene) {
            level = KestamirScene::BuildTuned(scene, tuning);
        });
        Velmora::App::PlayOptions options;
        options.autopilot = true;
        options.game = KestamirGame;
        options.level = 0;
        options.quiet = true;
        if (!Velmora::App::BeginPlay(world, options)) return;
        world.RunUntil([&] { return begun; }, 6000);
        Engine::Log::SetEcho(nullptr);
        if (!begun) return;
        auto held = std::make_unique<HeldInput>();
        input = held.get();
        input->frame.controller.connectionState = Engine::ControllerConnectionState::Connected;
        input->frame.headRotation = Engine::Quat::Euler(0.0f, 180.0f, 0.0f);
        world.GetSubsystem<Engine::InputSystem>().SetSource(std::move(held));
        world.RunFrames(3);
        // The beam held on from here to the end.
        input->frame.controller.isTouching = true;
        input->frame.controller.touchPos = Engine::Vector2(0.5f, 0.5f);
        input->frame.controller.clickButtonState = true;
        // Five enemies on the spine behind the player, a node apart, coming up the course.
        level.spawnManager->maxCurrentEnemies = 5;
        for (int i = 0; i < 5; ++i) {
            Kestamir::KmirBranchingWaypoint* node = level.spine[static_cast<std::size_t>(i)];
            Engine::GameObject* enemy = level.pool->Spawn(node->GetTransform().Position(), Engine::Quat::Identity());
            if (enemy) enemy->GetComponent<Kestamir::KmirWaypointFollower>()->SpawnAt(node);
        }
        level.rig->GetTransform().SetPosition(level.spine[6]->GetTransform().Position());
        for (int i = 0; i < WarmUpFrames; ++i) world.Step(Frame);
    }
    bool Ready() const { return begun && input; }
};

void BM_KestamirPeakFrame(benchmark::State& state) {
    Peak peak;
    if (!peak.Ready()) {
        state.SkipWithError("the flying level did not begin");
        return;
    }
    Bench::FrameHeapUse heap;
    std::uint64_t burning = 0;
    for (auto _ : state) {
        heap.Count([&] { peak.world.Step(Frame); });
        burning += peak.level.heatVision->Burning() ? 1 : 0;
    }
    heap.Report(state);
    state.counters["beamOn"] = benchmark::Counter(static_cast<double>(burning), benchmark::Counter::kAvgIterations);
    state.counters["living"] = static_cast<double>(peak.level.pool->SpawnedCount());
    state.counters["errors"] = static_cast<double>(Engine::Log::Lines(Engine::LogLevel::Error).size());
}
BENCHMARK(BM_KestamirPeakFrame)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace
