/*
 * Builds the tuned level inside the callback handed to the game and keeps it in `level`, which
 * Step reads to steer the head and the weak-point counts walk phase by phase.
 */
#include "bench/ThalvorInGame.h"

#include "episodes/thalvor/boss/BossHitWeak.h"
#include "tests/episodes/thalvor/support/SwimAlong.h"

namespace Bench {

namespace {
constexpr int ThalvorGame = 3;

Thalvor::Content::ThalvorTuning Unescaping(Thalvor::Content::ThalvorTuning tuning) {
    tuning.escapeDistance = 1e9f;
    return tuning;
}
}  // namespace

ThalvorInGame::ThalvorInGame(Adjust adjust, Thalvor::Content::ThalvorTuning tuning)
    : game(world, ThalvorGame, Thalvor::Content::ThalvorScene::SceneName,
           [this, adjust = std::move(adjust), tuning = Unescaping(tuning)](Engine::Scene& scene) {
               // Writes through `this`: `level` is declared before `game`, so it already exists
               // while `game` is being constructed.
               level = Thalvor::Content::ThalvorScene::BuildTuned(scene, tuning);
               if (adjust) adjust(scene, level);
           }) {}

void ThalvorInGame::Step() {
    // Set before the world steps, so that this frame runs with the new head rotation.
    game.Held().headRotation = ThalvorTest::HeadAlong(course, level);
    world.Step(Frame);
}

std::size_t ThalvorInGame::WeakPoints() const {
    std::size_t all = 0;
    for (const auto& phase : level.bossParts.weakPoints) all += phase.size();
    return all;
}

std::size_t ThalvorInGame::WeakPointsLeft() const {
    std::size_t left = 0;
    // A null point is left out here though WeakPoints counts it: of 5 points, one null and one
    // killed leave 3.
    for (const auto& phase : level.bossParts.weakPoints)
        for (const auto& point : phase) left += point && !point->hittableKilled ? 1 : 0;
    return left;
}

}  // namespace Bench
