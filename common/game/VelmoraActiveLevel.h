#pragma once
// The game's active-level record on the application object. Lives for the whole run, so the last
// level's result and the last hero won carry over to the hub's next start; never stored.
#include "common/game/VelmoraGame.h"
#include "framework/game/ActiveLevel.h"

namespace Common::Game {

class VelmoraActiveLevel final : public QuorvexVR::Application::Game::ActiveLevel<VelmoraGame> {
public:
    // The hero game whose level was last won.
    VelmoraGame PreviousGame = VelmoraGame::Varnhold;
    // Whether the level that ended last was won.
    bool SimulationWin = false;
};

}  // namespace Common::Game
