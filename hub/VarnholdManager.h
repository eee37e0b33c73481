#pragma once
// The hub's game manager, one in the hub scene. At every load of the hub it chooses between the intro
// with its gaze log-in and the console's home screen, shows the hero suits that high scores have
// unlocked once the loading menu has closed, keeps the teleport arc on whichever pointer reticle is
// live, shows a popup when no controller reticle could be made, and launches the six episodes for
// the console's buttons.
//
// Two flags live for the whole run (a later hub load reads them): whether the player has logged in,
// and whether the hub was set up before. Everything else goes with the hub scene.
#include <vector>

#include "common/game/HeroTable.h"
#include "common/game/VelmoraGame.h"
#include "engine/core/BindableEvent.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Subscription.h"
#include "engine/core/WorldLocal.h"
#include "framework/game/GameManager.h"
#include "framework/input/ReticleSystem/ReticleCollection.h"
#include "framework/input/Teleport/Teleport.h"
#include "framework/input/Teleport/TeleportArea.h"

namespace Varnhold {

namespace UI {
class LoginController;
}
class VarnholdSuitUnlocking;

class VarnholdManager : public QuorvexVR::Application::Game::GameManager {
public:
    using ReticleCollection = QuorvexVR::Application::Input::ReticleSystem::ReticleCollection;

    VarnholdManager() = default;
    VarnholdManager(const VarnholdManager&) = delete;

    // For the whole run (the world's); never cleared once set in it.
    static inline const Engine::WorldLocal<bool> loggedIn{false};
    static inline const Engine::WorldLocal<bool> initialBoot{false};

    Engine::Handle<QuorvexVR::Application::Input::Teleport::Teleport> teleport;
    std::vector<Engine::Handle<QuorvexVR::Application::Input::Teleport::TeleportArea>> freeTeleport;
    Engine::Handle<Engine::Camera> playerCamera;
    Engine::Handle<Engine::GameObject> playerObject;
    Engine::BindableEvent<> hasLoggedInEvent;
    Engine::Handle<UI::LoginController> loginController;
    Engine::Handle<VarnholdSuitUnlocking> varnholdSuitUnlocking;
    Engine::Handle<Engine::GameObject> pleaseActivateControllerPopup;
    // The teleport's parent when the game reticles were switched on (its object: the transform).
    Engine::Handle<Engine::GameObject> initialTeleportTransform;

    void InitializeLevelElements() override;
    void BeginGame() override;
    void SetInitializeGameReticles(bool value) override;

    void HasLoggedIn();
    void HooksHasLoggedIn(bool) {}

    void LoadThalvor() { Launch(Common::Game::VelmoraGame::Thalvor); }
    void LoadCorvane() { Launch(Common::Game::VelmoraGame::Corvane); }
    void LoadHalvek() { Launch(Common::Game::VelmoraGame::Halvek); }
    void LoadZephran() { Launch(Common::Game::VelmoraGame::Zephran); }
    void LoadOrthelle() { Launch(Common::Game::VelmoraGame::Orthelle); }
    void LoadKestamir() { Launch(Common::Game::VelmoraGame::Kestamir); }
    // The launch operation of a hero's console button.
    using LaunchOperation = void (VarnholdManager::*)();
    static LaunchOperation LaunchFor(const Common::Game::HeroRecord& hero);
    // Whether a launch of this hub load was taken; later ones are ignored.
    bool Launching() const { return launching; }

    void GameReticlesOnReticleWillChange(ReticleCollection& sender, ReticleCollection::ChangArgs& changArgs);
    void GameReticlesOnReticleHasChanged(ReticleCollection& sender, ReticleCollection::ChangArgs& changArgs);
    void OnCreateReticlesFailed(ReticleCollection& sender);
    void SetToggleControllerWarningPopup(bool value);


private:
    void Launch(Common::Game::VelmoraGame game);

    bool launching = false;
    Engine::Subscription reticleWillChange, reticleHasChanged, createReticlesFailed;
};

}  // namespace Varnhold
