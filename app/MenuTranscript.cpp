/*
 * Logs what the end-of-level menu does, partly from events and partly by looking at it once a
 * frame. OnBegin and SceneLoaded find the menu and hand it to FollowScoringMenu, which subscribes
 * to its buttons and to the current game's result audio. Tick logs the result once the menu allows
 * its buttons. Following another menu drops the subscriptions to the one before, and OnTeardown
 * drops the rest.
 */
#include "app/MenuTranscript.h"

#include <fmt/format.h>

#include "common/content/ApplicationScene.h"
#include "framework/game/ActiveLevel.h"
#include "common/game/VelmoraScore.h"
#include "common/scripts/audio/PlayWinLoseAudio.h"
#include "common/ui/UIScoringMenu.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/app/ApplicationManager.h"
#include "framework/save/ScoringManager.h"

namespace Velmora::App {

namespace {

using Common::Scripts::Audio::PlayWinLoseAudio;

std::string HeroName(int game) { return Common::Content::ApplicationScene::LevelSceneName(game); }

// Gives -1 when there is no application manager or no active level; the callers pass that on
// unchecked.
int CurrentGame(Engine::World& world) {
    auto* app = world.FindObjectOfType<QuorvexVR::Application::ApplicationManager>(true);
    return app && app->ActiveLevel() ? app->ActiveLevel()->GameIndex() : -1;
}

}  // namespace

void MenuTranscript::Pressed(const std::string& menu, const std::string& button) {
    Engine::Log::InfoFormat("{0}: {1} chosen.", menu, button);
}

void MenuTranscript::FollowScoringMenu(Common::UI::UIScoringMenu& menu) {
    scoringSubscriptions.clear();
    scoringMenu.Reset(&menu);
    // Starting from false makes Tick report a menu whose buttons are already allowed when it is
    // found.
    scoringButtons = false;
    // The handler keeps `name` as a bare pointer, so it must outlive the subscription, as the
    // string literals below do.
    auto onClick = [this](Engine::Button* button, const char* name) {
        if (!button) return;
        // A button raises onClick only while it takes clicks.
        scoringSubscriptions.push_back(
            button->onClick.Subscribe(Engine::Delegate<>::Make(this, name, [this, name] { Pressed("End-of-level menu", name); })));
    };
    onClick(menu.replayButton.Get(), "Replay");
    onClick(menu.homeButton.Get(), "Home");
    onClick(menu.nextButton.Get(), "Next");
    if (auto* audio = menu.GetGameObject().GetComponent<PlayWinLoseAudio>()) {
        // Read once, so the audio lines name the game that was active when the menu was found.
        const int game = CurrentGame(GetWorld());
        const std::string hero = HeroName(game);
        if (PlayWinLoseAudio::WinLoseEvents* found = audio->EventsFor(static_cast<Common::Game::VelmoraGame>(game))) {
            PlayWinLoseAudio::WinLoseEvents& events = *found;
            auto line = [this, hero](Engine::BindableEvent<>& event, const char* key, const char* what) {
                scoringSubscriptions.push_back(event.Subscribe(Engine::Delegate<>::Make(this, key, [hero, what] {
                    Engine::Log::InfoFormat("Result audio: {0} {1}.", hero, what);
                })));
            };
            line(events.winEvent, "win", "win");
            line(events.perfectWinEvent, "perfect", "perfect win");
            line(events.loseEvent, "lose", "lose");
        }
    }
}

void MenuTranscript::OnBegin() {
    sceneLoaded = GetWorld().GetSceneManager().SceneLoaded.Subscribe(
        Engine::Delegate<Engine::Scene&, Engine::LoadSceneMode>::Bind<&MenuTranscript::SceneLoaded>(this));
    if (auto* menu = GetWorld().FindObjectOfType<Common::UI::UIScoringMenu>()) FollowScoringMenu(*menu);
}

void MenuTranscript::SceneLoaded(Engine::Scene&, Engine::LoadSceneMode) {
    Common::UI::UIScoringMenu* menu = GetWorld().FindObjectOfType<Common::UI::UIScoringMenu>();
    // A further scene may load while the same menu is still there. Following it again would set
    // scoringButtons back to false, and Tick would log the same result twice.
    if (menu && menu != scoringMenu.Get()) FollowScoringMenu(*menu);
}

// The menus have no events for these steps; their state is read once a frame.
void MenuTranscript::Tick() {
    Common::UI::UIScoringMenu* menu = scoringMenu.Get();
    if (!menu) {
        scoringSubscriptions.clear();
        return;
    }
    // Acts on a change only. Going from false to true logs one line; going back to false just
    // updates the flag, so the next true is logged again.
    if (menu->ButtonsAllowed() == scoringButtons) return;
    scoringButtons = menu->ButtonsAllowed();
    if (!scoringButtons) return;
    auto* app = menu->GetApplicationManager();
    // Any link here may be null; the line is still written, with "no score".
    const auto* score = app && app->ScoringManager() ? app->ScoringManager()->GetLastScore<Common::Game::VelmoraScore>() : nullptr;
    Engine::Log::InfoFormat("End-of-level menu: {0} {1} with {2}; {3} offered.", HeroName(CurrentGame(GetWorld())),
                            menu->Win() ? "won" : "failed", score ? fmt::format("a score of {0}", score->FinalScore) : "no score",
                            menu->Win() ? "Replay, Home and Next" : "Replay and Home");
}

void MenuTranscript::OnTeardown() {
    sceneLoaded.Reset();
    scoringSubscriptions.clear();
    scoringMenu.Reset();
}

}  // namespace Velmora::App
