#pragma once
// A scene-bound slow-motion trigger: Execute eases the level clock, and each listed local clock, to
// the scene's target scales over one duration (per whole unit of change, from where each stands).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/timecontrol/LocalClock.h"
#include "framework/game/GameManager.h"

namespace Common::Game {

class VelmoraSlowMotion : public Engine::Component {
public:
    Engine::Handle<QuorvexVR::Application::Game::GameManager> gameManager;
    float targetGlobalTimeScale = 0.0f;
    float durationToTargetTimeScale = 0.0f;
    float targetLocalTimeScale = 0.0f;
    std::vector<Engine::Handle<Engine::LocalClock>> localClocks;

    // Without a game manager, a time manager, the game's clock controller or its level clock, logs
    // once and eases nothing; a local clock that is gone is passed over.
    void Execute();

private:
    bool reportedMissing = false;
};

}  // namespace Common::Game
