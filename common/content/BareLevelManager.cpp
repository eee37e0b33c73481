#include "common/content/BareLevelManager.h"

#include "common/game/VelmoraGame.h"
#include "common/game/VelmoraScore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/timecontrol/Timeline.h"
#include "framework/app/ApplicationManager.h"
#include "framework/save/SaveLocation.h"
#include "framework/save/ScoringManager.h"

namespace Common::Content {

namespace App = QuorvexVR::Application;

namespace {

// The hero's save slot of a game index (the hub has none).
bool SaveLocationOf(int gameIndex, App::Game::Scoring::SaveLocation& location) {
    if (gameIndex < 0 || gameIndex >= static_cast<int>(Game::VelmoraGame::Total)) return false;
    const auto slot = Game::HeroSaveLocation(static_cast<Game::VelmoraGame>(gameIndex));
    if (slot) location = *slot;
    return slot.has_value();
}

}  // namespace

void BareLevelManager::BeginGame() {
    App::Game::Scoring::SaveLocation location;
    if (SaveLocationOf(gameIndex, location)) StartRoutine(Play());
}

Engine::Routine BareLevelManager::Play() {
    co_await Engine::WaitForSeconds{playSeconds, GetComponent<Engine::Timeline>()};
    auto& score = GetScore<Game::VelmoraScore>();
    score.Win = win;
    score.BaseScore = 1000 * gameIndex;
    score.Bonus = win ? Engine::Random::Range(0, 1000) : 0;
    score.FinalScore = score.BaseScore - score.Negatives + score.Bonus + score.TimeBonus;
    App::Game::Scoring::SaveLocation location;
    SaveLocationOf(gameIndex, location);
    if (auto* application = ApplicationManager(); application && application->ScoringManager()) {
        application->ScoringManager()->GameSaveDataTracker.CheckToSaveScore(location, score.FinalScore);
        Engine::Log::InfoFormat("Final score {0} of {1} recorded in the hero's table.", score.FinalScore,
                                GetGameObject().GetScene().Name());
    }
    GameQuit();
}

}  // namespace Common::Content
