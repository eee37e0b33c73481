#pragma once
// The game manager of a bare level, until the hub and the episodes bring their own: when the game
// begins it plays for a few seconds of the timeline on its object (engine time without one), so a
// pause holds it; then it fills the level's score record, hands the final score to the hero's table
// and quits to the scoring scene. The hub's bare level has no score and does not quit.
#include "engine/routines/Routine.h"
#include "framework/game/GameManager.h"
#include "framework/save/Score.h"

namespace Common::Content {

// The score record of a bare level.
class BareLevelScore final : public QuorvexVR::Application::Game::Scoring::Score {
public:
    int FinalScore = 0;
};

class BareLevelManager final : public QuorvexVR::Application::Game::GameManager {
public:
    int gameIndex = 0;
    float playSeconds = 3.0f;

    void BeginGame() override;

private:
    Engine::Routine Play();
};

}  // namespace Common::Content
