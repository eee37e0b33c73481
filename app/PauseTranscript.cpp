/*
 * Logs the pause menu's steps and the game's pausing, which reach it in two ways. Tick compares
 * the menu's state with what it last saw, while the game manager reports pausing by event. OnBegin
 * finds the application once and subscribes to its loader; the loader's level events then tie
 * gamePaused to the loaded level's game manager and release it before the level unloads.
 */
#include "app/PauseTranscript.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "framework/app/ApplicationManager.h"
#include "framework/game/ActiveLevel.h"
#include "framework/game/GameDataLoader.h"
#include "framework/game/GameManager.h"
#include "framework/ui/Pausing/PauseMenu.h"
#include "framework/ui/UIManager.h"

namespace Velmora::App {

namespace Framework = QuorvexVR::Application;

void PauseTranscript::OnBegin() {
    Framework::ApplicationManager* application = GetWorld().FindObjectOfType<Framework::ApplicationManager>(true);
    // Set before the loader is checked, so Tick can follow the menu even without a loader.
    app.Reset(application);
    auto* loader = application ? application->GameDataLoader() : nullptr;
    if (!loader) return;
    using LevelHandler = Engine::Delegate<Framework::Game::GameData&>;
    levelLoaded = loader->NewGameLevelLoaded.Subscribe(LevelHandler::Bind<&PauseTranscript::LevelLoaded>(this));
    levelWillUnload = loader->GameLevelWillUnLoaded.Subscribe(LevelHandler::Bind<&PauseTranscript::LevelWillUnload>(this));
}

// The menu has no events of its own for these steps; its state is read once a frame.
void PauseTranscript::Tick() {
    const Framework::ApplicationManager* application = app.Get();
    const auto* ui = application ? application->UIManager() : nullptr;
    const Framework::UI::Pausing::PauseMenu* menu = ui ? ui->PauseMenu() : nullptr;
    if (!menu) return;
    // A state that lasts many frames gives one line; a change undone before the next look gives
    // none.
    if (menu->Open() != open) {
        open = menu->Open();
        if (!open) Engine::Log::Info("Pause menu closed.");
        else if (menu->MenuMode()) Engine::Log::Info("Pause menu opened.");
        else Engine::Log::Info("Pause menu opened as the start button.");
    }
    // When both states change in one frame, the menu's opening or closing is logged first. The end
    // of a countdown only clears the flag.
    if (menu->Resuming() != resuming) {
        resuming = menu->Resuming();
        if (resuming) Engine::Log::Info("Resume countdown started.");
    }
}

void PauseTranscript::OnTeardown() {
    gamePaused.Reset();
    levelWillUnload.Reset();
    levelLoaded.Reset();
    app.Reset(nullptr);
}

// The level's game manager is the active level's by the time the catalogue reports the level.
void PauseTranscript::LevelLoaded(Framework::Game::GameData&) {
    // Dropped first, so a level without a game manager does not leave the previous subscription in
    // place.
    gamePaused.Reset();
    const Framework::ApplicationManager* application = app.Get();
    const auto* level = application ? application->ActiveLevel() : nullptr;
    if (auto* game = level ? level->CurrentGameManager() : nullptr)
        gamePaused = game->GamePaused.Subscribe(Engine::Delegate<bool>::Bind<&PauseTranscript::GamePaused>(this));
}

void PauseTranscript::LevelWillUnload(Framework::Game::GameData&) { gamePaused.Reset(); }

void PauseTranscript::GamePaused(bool paused) { Engine::Log::Info(paused ? "Game paused." : "Game resumed."); }

}  // namespace Velmora::App
