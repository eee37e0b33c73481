#pragma once
// A game world that plays a hero level and ends it the way an episode does (the hero's score record
// filled, the final score handed to the hero's table, GameQuit), then waits on the "EndGame" scene's
// menu. Reads the menu's pieces by type and its objects by name.
#include <optional>
#include <string>

#include "common/UILeaderboard.h"
#include "common/content/EndGameScene.h"
#include "common/game/VelmoraActiveLevel.h"
#include "common/game/VelmoraGame.h"
#include "common/game/VelmoraScore.h"
#include "common/scripts/audio/PlayWinLoseAudio.h"
#include "common/ui/UIScoringMenu.h"
#include "common/ui/endgame/SetupScoreScreen.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/PointerEventData.h"
#include "framework/save/ScoringManager.h"
#include "tests/common/support/GameWorld.h"

namespace CommonTest {

using VelmoraGame = Common::Game::VelmoraGame;
using VelmoraScore = Common::Game::VelmoraScore;

inline VelmoraScore Score(bool win, int base, int negatives, int bonus, int timeBonus) {
    VelmoraScore score;
    score.Win = win;
    score.BaseScore = base;
    score.Negatives = negatives;
    score.Bonus = bonus;
    score.TimeBonus = timeBonus;
    score.FinalScore = base - negatives + bonus + timeBonus;
    return score;
}

class EndGameWorld : public GameWorld {
protected:
    static constexpr const char* MayClose = "Menu \"EndGame Menu\" may close";

    EndGameWorld() = default;
    explicit EndGameWorld(const std::filesystem::path& preferenceFile) : GameWorld(preferenceFile) {}

    QuorvexVR::Application::Game::Scoring::GameSaveData& Save() { return app->ScoringManager()->GameSaveDataTracker; }
    QuorvexVR::Application::Game::Scoring::SaveLocation Slot(VelmoraGame game) { return *Common::Game::HeroSaveLocation(game); }
    // The scoring manager's record of the level that ended last.
    VelmoraScore& LastRecord() { return *app->ScoringManager()->GetLastScore<VelmoraScore>(); }
    Common::Game::VelmoraActiveLevel& Level() { return app->GetActiveLevel<Common::Game::VelmoraActiveLevel>(); }

    // Ends the running level as an episode does; without a score it ends leaving no record.
    void EndLevel(const std::optional<VelmoraScore>& score) {
        auto* manager = CurrentGameManager();
        ASSERT_NE(manager, nullptr);
        manager->StopAllRoutines();
        if (score) {
            manager->GetScore<VelmoraScore>() = *score;
            Save().CheckToSaveScore(Slot(Level().Game()), score->FinalScore);
        }
        manager->GameQuit();
    }

    // Plays `game` to its end-of-level menu and waits until the menu may close (buttons on).
    bool PlayToEndGame(VelmoraGame game, const std::optional<VelmoraScore>& score) {
        if (!ReachLevel(static_cast<int>(game))) return false;
        const std::size_t before = Engine::Log::Count(MayClose);
        EndLevel(score);
        return world.RunUntil([&] { return Engine::Log::Count(MayClose) > before; }, 2000);
    }

    // After a choice on the menu: passes the briefing and waits until `game`'s level has begun once
    // more than `begunBefore` and no loading menu is left.
    bool ReachAgain(VelmoraGame game, std::size_t begunBefore) {
        const std::string begun = "Level begun: " + Common::Content::ApplicationScene::LevelSceneName(static_cast<int>(game));
        return PassBriefing() && world.RunUntil(
            [&] { return Engine::Log::Count(begun) > begunBefore && !app->UIManager()->LoadingStatus()->IsLoadingOrShowing(); },
            3000);
    }

    Common::UI::UIScoringMenu* Menu() const { return world.FindObjectOfType<Common::UI::UIScoringMenu>(); }
    Common::UI::EndGame::SetupScoreScreen* Screen() const { return world.FindObjectOfType<Common::UI::EndGame::SetupScoreScreen>(); }
    UILeaderboard* Board() const { return world.FindObjectOfType<UILeaderboard>(); }
    Engine::GameObject* MenuObject(const std::string& path) const {
        auto* menu = Menu();
        Engine::Transform* found = menu ? menu->GetTransform().Find(path) : nullptr;
        return found ? &found->GetGameObject() : nullptr;
    }
    Engine::AudioSource* Sound(const std::string& path) const {
        Engine::GameObject* object = MenuObject(path);
        return object ? object->GetComponent<Engine::AudioSource>() : nullptr;
    }
    std::string Text(const std::string& path) const {
        Engine::GameObject* object = MenuObject(path);
        auto* text = object ? object->GetComponent<Engine::Text>() : nullptr;
        return text ? text->text : "<none>";
    }
    // A click as a reticle's full dwell delivers it.
    static bool Click(Engine::Button* button) { return button && GameWorld::Click(&button->GetGameObject()); }
};

}  // namespace CommonTest
