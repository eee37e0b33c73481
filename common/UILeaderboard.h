#pragma once
// One hero's top-five table: the five best scores, the score that unlocks the hero's suit, and, on
// the end screen, the row of the score just played highlighted. On the end screen it also runs the
// suit unlock: when the hero's suit is due and not yet unlocked, the unlock animation plays, the
// unlock is completed and saved, and `suitUnockedEvent` is raised; otherwise `afterScoreTallyEvent`.
//
// The table is the current hero's; in the hub (or any game without a hero) it is `saveLocation`'s,
// which the scene sets for each table it shows. A level that ended without a score record counts as
// a score of 0 for the highlight.
#include <array>

#include "engine/animation/Animator.h"
#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/app/ApplicationManager.h"
#include "framework/save/SaveLocation.h"

namespace QuorvexVR::Application::Game::Scoring {
class GameSaveData;
}

class UILeaderboard : public Engine::Component {
public:
    static constexpr std::size_t Rows = 5;

    std::array<Engine::Handle<Engine::Text>, Rows> scoreText;
    Engine::Handle<Engine::Text> suitUnlockThreshold;
    std::array<Engine::Handle<Engine::Image>, Rows> highlightBg;
    // This table is on the end screen: it highlights the last score.
    bool endScreenHighscores = false;
    // Disabled until the unlock plays; its object shows while the suit is still locked.
    Engine::Handle<Engine::Animator> suitUnlock;
    Engine::BindableEvent<> suitUnockedEvent;
    Engine::BindableEvent<> afterScoreTallyEvent;
    Engine::Handle<QuorvexVR::Application::ApplicationManager> applicationManager;
    QuorvexVR::Application::Game::Scoring::SaveLocation saveLocation =
        QuorvexVR::Application::Game::Scoring::SaveLocation::Thalvor;
    // This screen has just unlocked the suit.
    bool SuitUnlocked = false;

    void OnCreate() override;

    void GetCurrentLevel();
    void PopulateLeaderboard();
    void HighlightLastScore();
    void CheckSuitUnlocked();
    void CheckUnlockAnimation();

    bool CallNamed(std::string_view name) override;

private:
    QuorvexVR::Application::Game::Scoring::GameSaveData* SaveData() const;
};
