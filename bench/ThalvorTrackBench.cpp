// The underwater level's endless track at full speed.
//
// BM_ThalvorTrackFrame: a steady frame of the level in phase 1 with the player swimming at a dash's
// speed (four times the normal speed factor, 400 units a second at the phase's speed factor), so a
// module is laid and one taken back every three quarters of a second, every module coming from its
// pool (all pools set up before the measure, as the scene's set-up does). Besides the track, the
// frame runs what the level runs: the level controller's fog, the voice-over's looks, the caustics
// of every live module, the fish and the lights, and the world shift when it comes (every 37.5 s).
// The game runs as `velmora play` runs it (the first scene, the briefing passed by the autopilot),
// then the held head looks down the tunnel. Reports the time per frame, the heap allocations per
// frame (operator new) and every block taken from the C heap (the physics library's own included),
// and the modules laid in the measure; fails unless the level is in phase 1 with every weak point of
// the boss unspent both as the measure starts and as it ends, or when the world logged an error.
// Run it beside BM_ArenaPeakFrame/1, its baseline.
#include <benchmark/benchmark.h>

#include <cstddef>

#include "bench/FrameProbes.h"
#include "bench/SteadyState.h"
#include "bench/ThalvorInGame.h"
#include "episodes/thalvor/boss/BossAI.h"
#include "episodes/thalvor/environment/LevelBuilder.h"
#include "episodes/thalvor/environment/LevelModule.h"
#include "episodes/thalvor/player/PlayerControl.h"

namespace {

constexpr float DashSpeed = 4.0f;
// Past the first world shift (at 15000 units, about 65 s in: the swimmer slows round the bends), so
// the engine's lists of moved transforms and woken colliders have grown to what a shift of the whole
// track needs, and long enough that every pooled module has been laid once (a module's first use
// copies its materials and fills its lists): what is left is the steady frame, shifts included.
constexpr int WarmUpFrames = 150 * 60;

struct Track : Bench::ThalvorInGame {
    Track()
        : ThalvorInGame([](Engine::Scene&, Level& built) {
              built.player->GetComponent<Thalvor::Player::PlayerControl>()->normalSpeed = DashSpeed;
          }) {
        if (!Begun()) return;
        for (int i = 0; i < WarmUpFrames; ++i) Step();
    }

    const Thalvor::Environment::LevelModule* Newest() const { return level.track.builder->currentModules.back().Get(); }
};

void BM_ThalvorTrackFrame(benchmark::State& state) {
    Track track;
    if (!track.Begun()) {
        state.SkipWithError("the underwater level did not begin");
        return;
    }
    Bench::FrameHeapUse heap;
    Bench::SteadyState steady;
    steady.Holds("phase", 1, [&] { return static_cast<std::size_t>(track.level.bossParts.ai->currentPhase); });
    steady.Holds("weakPoints", track.WeakPoints(), [&] { return track.WeakPointsLeft(); });
    int laid = 0;
    const Thalvor::Environment::LevelModule* newest = track.Newest();
    for (auto _ : state) {
        heap.Count([&] { track.Step(); });
        if (track.Newest() != newest) {
            newest = track.Newest();
            ++laid;
        }
    }
    steady.Check(state);
    heap.ReportSteady(state);
    state.counters["laid"] = laid;
    state.counters["live"] = static_cast<double>(track.level.track.builder->currentModules.size());
}
BENCHMARK(BM_ThalvorTrackFrame)->Unit(benchmark::kMicrosecond)->Iterations(3600);

}  // namespace
