/*
 * Plays a placeholder level by elapsed time alone: a coroutine waits, writes a score record,
 * reports the total and quits.
 */
#include "common/content/BareLevelManager.h"

#include <optional>

#include "common/game/HeroTable.h"
#include "common/game/LevelEnd.h"
#include "common/game/VelmoraScore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/timecontrol/Timeline.h"
#include "framework/app/ApplicationManager.h"
#include "framework/save/ScoringManager.h"

namespace Common::Content {

namespace App = QuorvexVR::Application;

void BareLevelManager::BeginGame() {
    // The hub has no hero and so no score.
    if (Game::HeroTable::Find(gameIndex)) StartRoutine(Play());
}

Engine::Routine BareLevelManager::Play() {
    co_await Engine::WaitForSeconds{playSeconds, GetComponent<Engine::Timeline>()};
    auto& score = GetScore<Game::VelmoraScore>();
    score.Win = win;
    // The base grows with the index, so a win at index 3 with a bonus of 250 totals 3000 + 250,
    // less Negatives and plus TimeBonus as the record already holds them.
    score.BaseScore = 1000 * gameIndex;
    score.Bonus = win ? Engine::Random::Range(0, 1000) : 0;
    score.FinalScore = score.BaseScore - score.Negatives + score.Bonus + score.TimeBonus;
    const Game::HeroRecord* hero = Game::HeroTable::Find(gameIndex);
    // Without an application or a scoring manager the total stays in the record, nothing is
    // reported, and the level still quits.
    if (auto* application = ApplicationManager(); hero && application && application->ScoringManager()) {
        const std::optional<int> place =
            application->ScoringManager()->GameSaveDataTracker.CheckToSaveScore(hero->saveLocation, score.FinalScore);
        Game::LevelEnd::TellFinalScore(*hero, score.FinalScore, place);
    }
    GameQuit();
}

}  // namespace Common::Content
