#pragma once
// The scoring scene's result audio: a moment after it is asked (by the scene), records the result on
// the active level (the hero last won, and whether the level just played was won, which the hub reads
// when it next starts) and raises the hero's lose, perfect-win (the suit was just unlocked) or win
// event list. In the hub, or any game without a hero, it only records the result.
#include "common/game/VelmoraGame.h"
#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "framework/app/ApplicationManager.h"

class UILeaderboard;

namespace Common::UI {
class UIScoringMenu;
}

namespace Common::Game {
struct HeroRecord;
}

namespace Common::Scripts::Audio {

class PlayWinLoseAudio : public Engine::Component {
public:
    struct WinLoseEvents {
        Engine::BindableEvent<> winEvent;
        Engine::BindableEvent<> loseEvent;
        Engine::BindableEvent<> perfectWinEvent;
        bool playerWin = false;
        bool perfectWin = false;
    };
    struct HeroWinLoseStatus {
        WinLoseEvents ThalvorEvents;
        WinLoseEvents CorvaneEvents;
        WinLoseEvents HalvekEvents;
        WinLoseEvents ZephranEvents;
        WinLoseEvents OrthelleEvents;
        WinLoseEvents KestamirEvents;
    };

    HeroWinLoseStatus heroWinLoseStatus;
    Engine::Handle<UI::UIScoringMenu> scoringMenu;
    Engine::Handle<UILeaderboard> leaderboard;
    // Seconds of engine time between the ask and the result.
    float delay = 0.0f;
    Engine::Handle<QuorvexVR::Application::ApplicationManager> applicationManager;

    // The event lists of the game's hero; none for the hub and for Total.
    WinLoseEvents* EventsFor(Game::VelmoraGame game);
    WinLoseEvents& EventsOf(const Game::HeroRecord& hero);

    // Starts the result routine.
    void HeroSpecificAudio();
    void CheckWinLoseStatus(bool win, bool pWin);

    bool CallNamed(std::string_view name) override;

private:
    Engine::Routine Result();
};

}  // namespace Common::Scripts::Audio
