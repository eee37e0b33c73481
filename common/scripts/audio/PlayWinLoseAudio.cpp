#include "common/scripts/audio/PlayWinLoseAudio.h"

#include "common/UILeaderboard.h"
#include "common/game/VelmoraActiveLevel.h"
#include "common/ui/UIScoringMenu.h"
#include "engine/core/World.h"

namespace Common::Scripts::Audio {

void PlayWinLoseAudio::HeroSpecificAudio() { StartRoutine(Result()); }

Engine::Routine PlayWinLoseAudio::Result() {
    co_await Engine::WaitForSeconds{delay};
    const UI::UIScoringMenu* menu = scoringMenu.Get();
    const UILeaderboard* board = leaderboard.Get();
    CheckWinLoseStatus(menu && menu->Win(), board && board->SuitUnlocked);
}

void PlayWinLoseAudio::CheckWinLoseStatus(bool win, bool pWin) {
    applicationManager.Reset(GetWorld().FindObjectOfType<QuorvexVR::Application::ApplicationManager>(true));
    auto* app = applicationManager.Get();
    auto* level = app ? dynamic_cast<Game::VelmoraActiveLevel*>(app->ActiveLevel()) : nullptr;
    if (!level) return;
    const Game::VelmoraGame game = level->Game();
    if (win) level->PreviousGame = game;
    level->SimulationWin = win;

    WinLoseEvents* events = EventsFor(game);
    if (!events) return;
    if (!win) events->loseEvent.Invoke();
    else if (pWin) events->perfectWinEvent.Invoke();
    else events->winEvent.Invoke();
}

PlayWinLoseAudio::WinLoseEvents* PlayWinLoseAudio::EventsFor(Game::VelmoraGame game) {
    switch (game) {
        case Game::VelmoraGame::Halvek: return &heroWinLoseStatus.HalvekEvents;
        case Game::VelmoraGame::Corvane: return &heroWinLoseStatus.CorvaneEvents;
        case Game::VelmoraGame::Thalvor: return &heroWinLoseStatus.ThalvorEvents;
        case Game::VelmoraGame::Zephran: return &heroWinLoseStatus.ZephranEvents;
        case Game::VelmoraGame::Orthelle: return &heroWinLoseStatus.OrthelleEvents;
        case Game::VelmoraGame::Kestamir: return &heroWinLoseStatus.KestamirEvents;
        default: return nullptr;
    }
}

bool PlayWinLoseAudio::CallNamed(std::string_view name) {
    if (name != "HeroSpecificAudio") return Component::CallNamed(name);
    HeroSpecificAudio();
    return true;
}

}  // namespace Common::Scripts::Audio
