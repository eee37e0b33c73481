#pragma once
// The game manager of a bare level, until the hub and the episodes bring their own: when the game
// begins it plays for a few seconds of the timeline on its object (engine time without one), so a
// pause holds it; then it fills the level's hero score record, hands the final score to the hero's
// table and quits to the scoring scene. The hub's bare level has no score and does not quit.
#include "engine/core/Routine.h"
#include "framework/game/GameManager.h"

namespace Common::Content {

class BareLevelManager final : public QuorvexVR::Application::Game::GameManager {
public:
    int gameIndex = 0;
    float playSeconds = 3.0f;
    // Whether the level ends won; a lost level scores its base only.
    bool win = true;

    void BeginGame() override;

private:
    Engine::Routine Play();
};

}  // namespace Common::Content
