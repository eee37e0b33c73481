#pragma once
// The underwater level reached through the game (LevelInGame) with the level's builder tuned by a
// benchmark: the boss never gets away (its escape distance beyond any measure) and `adjust` runs on
// the freshly built level. Each Step turns the swimmer's head down the tunnel, towards the next point
// of the track ahead, and runs a frame.
#include <cstddef>
#include <functional>

#include "bench/LevelInGame.h"
#include "engine/core/World.h"
#include "episodes/thalvor/autopilot/TunnelCourse.h"
#include "episodes/thalvor/content/ThalvorScene.h"

namespace Bench {

class ThalvorInGame {
public:
    using Level = Thalvor::Content::ThalvorScene::Level;
    using Adjust = std::function<void(Engine::Scene&, Level&)>;
    static constexpr float Frame = 1.0f / 60.0f;

    explicit ThalvorInGame(Adjust adjust = nullptr, Thalvor::Content::ThalvorTuning tuning = {});

    bool Begun() const { return game.Begun(); }
    void Step();
    // The boss's weak points over all its phases, and those of them not yet spent.
    std::size_t WeakPoints() const;
    std::size_t WeakPointsLeft() const;

    Engine::World world;
    Level level;

private:
    Thalvor::Autopilot::TunnelCourse course;
    LevelInGame game;
};

}  // namespace Bench
