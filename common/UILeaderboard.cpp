/*
 * Fills the score rows from the save data reached through the application manager. OnCreate finds
 * the manager, then GetCurrentLevel settles the save location before the table and the suit object
 * are filled, because both are read by that location. CheckUnlockAnimation can be called by name
 * and raises exactly one of the two events. Without save data the rows and the suit object stay as
 * they are.
 */
#include "common/UILeaderboard.h"

#include "common/game/HeroTable.h"
#include "common/game/VelmoraActiveLevel.h"
#include "common/game/VelmoraScore.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/math/Color.h"
#include "framework/save/ScoringManager.h"

namespace {

namespace Scoring = QuorvexVR::Application::Game::Scoring;

}  // namespace

// None when the manager or its scoring part is missing. The pointer leads into the scoring
// manager's own data, so callers fetch it afresh and don't keep it.
Scoring::GameSaveData* UILeaderboard::SaveData() const {
    auto* app = applicationManager.Get();
    auto* scoring = app ? app->ScoringManager() : nullptr;
    return scoring ? &scoring->GameSaveDataTracker : nullptr;
}

void UILeaderboard::OnCreate() {
    applicationManager.Reset(GetWorld().FindObjectOfType<QuorvexVR::Application::ApplicationManager>(true));
    if (applicationManager.Get()) GetCurrentLevel();
}

void UILeaderboard::GetCurrentLevel() {
    auto* app = applicationManager.Get();
    // A level of another type, or a game without a hero entry, leaves saveLocation as it was set.
    if (auto* level = app ? dynamic_cast<Common::Game::VelmoraActiveLevel*>(app->ActiveLevel()) : nullptr)
        if (const auto* hero = Common::Game::HeroTable::Find(level->Game())) saveLocation = hero->saveLocation;
    PopulateLeaderboard();
    CheckSuitUnlocked();
}

void UILeaderboard::PopulateLeaderboard() {
    Scoring::GameSaveData* save = SaveData();
    if (!save) return;
    if (const std::vector<int>* table = save->GetFinalScoreForLevel(saveLocation)) {
        // With three saved scores only rows 0 to 2 are written; the remaining rows keep their
        // text.
        for (std::size_t i = 0; i < Rows && i < table->size(); ++i)
            if (auto* text = scoreText[i].Get()) text->text = std::to_string((*table)[i]);
    }
    if (auto* text = suitUnlockThreshold.Get()) text->text = std::to_string(save->ReturnSuitUnlockScore(saveLocation));
    if (endScreenHighscores) HighlightLastScore();
}

void UILeaderboard::HighlightLastScore() {
    Scoring::GameSaveData* save = SaveData();
    const std::vector<int>* table = save ? save->GetFinalScoreForLevel(saveLocation) : nullptr;
    if (!table) return;
    auto* scoring = applicationManager.Get() ? applicationManager->ScoringManager() : nullptr;
    const auto* last = scoring ? scoring->GetLastScore<Common::Game::VelmoraScore>() : nullptr;
    const int score = last ? last->FinalScore : 0;
    for (std::size_t k = 0; k < Rows && k < table->size(); ++k) {
        // Only the first equal row is marked: a score of 300 in 500, 300, 300 marks row 1. A score
        // that is not in the table marks nothing.
        if ((*table)[k] != score) continue;
        if (auto* background = highlightBg[k].Get()) background->GetGameObject().SetActive(true);
        if (auto* text = scoreText[k].Get()) text->color = Engine::Color::Black();
        return;
    }
}

void UILeaderboard::CheckSuitUnlocked() {
    Scoring::GameSaveData* save = SaveData();
    Engine::Animator* unlock = suitUnlock.Get();
    if (!save || !unlock) return;
    unlock->GetGameObject().SetActive(!save->ReturnSuitStatus(saveLocation));
}

void UILeaderboard::CheckUnlockAnimation() {
    Scoring::GameSaveData* save = SaveData();
    if (save && save->ReturnDoUnlockSuitStatus(saveLocation) && !save->ReturnSuitStatus(saveLocation)) {
        if (auto* unlock = suitUnlock.Get()) unlock->SetEnabled(true);
        // Set before the event, so its handlers already read true, and the unlock has been
        // completed in the save data by then.
        SuitUnlocked = true;
        save->UnLockSuitComplete(saveLocation);
        suitUnockedEvent.Invoke();
        return;
    }
    SuitUnlocked = false;
    afterScoreTallyEvent.Invoke();
}

bool UILeaderboard::CallNamed(std::string_view name) {
    if (name == "CheckUnlockAnimation") CheckUnlockAnimation();
    else if (name == "PopulateLeaderboard") PopulateLeaderboard();
    else return Component::CallNamed(name);
    return true;
}
