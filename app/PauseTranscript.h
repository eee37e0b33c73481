#pragma once
// Writes the pause menu's steps into a headless run's transcript: the menu opening (as the pause
// menu during play, or as a loading menu's start button), its resume countdown starting and the menu
// closing, and the level's game pausing and resuming as its game manager reports them.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Subscription.h"

namespace QuorvexVR::Application {
class ApplicationManager;
namespace Game {
class GameData;
}
}  // namespace QuorvexVR::Application

namespace Velmora::App {

class PauseTranscript final : public Engine::Component {
public:
    void OnBegin() override;
    void Tick() override;
    void OnTeardown() override;

private:
    void LevelLoaded(QuorvexVR::Application::Game::GameData& data);
    void LevelWillUnload(QuorvexVR::Application::Game::GameData& data);
    void GamePaused(bool paused);

    Engine::Handle<QuorvexVR::Application::ApplicationManager> app;
    Engine::Subscription levelLoaded;
    Engine::Subscription levelWillUnload;
    Engine::Subscription gamePaused;
    bool open = false;
    bool resuming = false;
};

}  // namespace Velmora::App
