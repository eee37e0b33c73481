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

    WinLoseEvents* events = nullptr;
    switch (game) {
        case Game::VelmoraGame::Halvek: events = &heroWinLoseStatus.HalvekEvents; break;
        case Game::VelmoraGame::Corvane: events = &heroWinLoseStatus.CorvaneEvents; break;
        case Game::VelmoraGame::Thalvor: events = &heroWinLoseStatus.ThalvorEvents; break;
        case Game::VelmoraGame::Zephran: events = &heroWinLoseStatus.ZephranEvents; break;
        case Game::VelmoraGame::Orthelle: events = &heroWinLoseStatus.OrthelleEvents; break;
        case Game::VelmoraGame::Kestamir: events = &heroWinLoseStatus.KestamirEvents; break;
        default: return;
    }
    if (!win) events->loseEvent.Invoke();
    else if (pWin) events->perfectWinEvent.Invoke();
    else events->winEvent.Invoke();
}

bool PlayWinLoseAudio::CallNamed(std::string_view name) {
    if (name != "HeroSpecificAudio") return Component::CallNamed(name);
    HeroSpecificAudio();
    return true;
}

}  // namespace Common::Scripts::Audio
