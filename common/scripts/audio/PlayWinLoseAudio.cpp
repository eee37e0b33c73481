/*
 * Records a level's result, then raises the matching event list of its hero. HeroSpecificAudio,
 * called directly or by name through CallNamed, starts the Result routine, which waits, reads the
 * scoring menu and the leaderboard, and passes both answers to CheckWinLoseStatus.
 */
#include "common/scripts/audio/PlayWinLoseAudio.h"

#include "common/UILeaderboard.h"
#include "common/game/HeroTable.h"
#include "common/game/VelmoraActiveLevel.h"
#include "common/ui/UIScoringMenu.h"
#include "engine/core/World.h"

namespace Common::Scripts::Audio {

void PlayWinLoseAudio::HeroSpecificAudio() { StartRoutine(Result()); }

Engine::Routine PlayWinLoseAudio::Result() {
    co_await Engine::WaitForSeconds{delay};
    const UI::UIScoringMenu* menu = scoringMenu.Get();
    const UILeaderboard* board = leaderboard.Get();
    // Both are read after the wait; a missing menu counts as a loss, and a missing leaderboard
    // rules out a perfect win.
    CheckWinLoseStatus(menu && menu->Win(), board && board->SuitUnlocked);
}

void PlayWinLoseAudio::CheckWinLoseStatus(bool win, bool pWin) {
    applicationManager.Reset(GetWorld().FindObjectOfType<QuorvexVR::Application::ApplicationManager>(true));
    auto* app = applicationManager.Get();
    auto* level = app ? dynamic_cast<Game::VelmoraActiveLevel*>(app->ActiveLevel()) : nullptr;
    if (!level) return;
    const Game::VelmoraGame game = level->Game();
    // A loss leaves PreviousGame at the hero won before, while SimulationWin is overwritten either
    // way.
    if (win) level->PreviousGame = game;
    level->SimulationWin = win;

    WinLoseEvents* events = EventsFor(game);
    if (!events) return;
    // The loss is tested first, so pWin matters only together with a win.
    if (!win) events->loseEvent.Invoke();
    else if (pWin) events->perfectWinEvent.Invoke();
    else events->winEvent.Invoke();
}

PlayWinLoseAudio::WinLoseEvents* PlayWinLoseAudio::EventsFor(Game::VelmoraGame game) {
    const Game::HeroRecord* hero = Game::HeroTable::Find(game);
    return hero ? &EventsOf(*hero) : nullptr;
}

PlayWinLoseAudio::WinLoseEvents& PlayWinLoseAudio::EventsOf(const Game::HeroRecord& hero) {
    // Listed in the order of the VelmoraGame values, which differs from the order in which
    // HeroWinLoseStatus declares its members.
    static constexpr Game::HeroMembers<HeroWinLoseStatus, WinLoseEvents> Events = {
        &HeroWinLoseStatus::HalvekEvents,  &HeroWinLoseStatus::CorvaneEvents,  &HeroWinLoseStatus::ThalvorEvents,
        &HeroWinLoseStatus::ZephranEvents, &HeroWinLoseStatus::OrthelleEvents, &HeroWinLoseStatus::KestamirEvents};
    return Game::HeroMember(heroWinLoseStatus, Events, hero);
}

bool PlayWinLoseAudio::CallNamed(std::string_view name) {
    if (name != "HeroSpecificAudio") return Component::CallNamed(name);
    HeroSpecificAudio();
    return true;
}

}  // namespace Common::Scripts::Audio
