#include "hub/VarnholdManager.h"

#include "common/game/VelmoraGame.h"
#include "engine/core/Log.h"
#include "engine/render/PostProcessingBehaviour.h"
#include "framework/app/ApplicationManager.h"
#include "framework/game/ActiveLevel.h"
#include "framework/input/ControllerInputs/TouchpadA.h"
#include "framework/input/ControllerInputs/TouchpadB.h"
#include "framework/input/InputManager.h"
#include "framework/input/ReticleSystem/AnimatedPointerReticle.h"
#include "framework/input/ReticleSystem/Reticle.h"
#include "framework/save/PreferencesManager.h"
#include "hub/VarnholdSuitUnlocking.h"
#include "hub/ui/LoginController.h"

namespace Varnhold {

namespace Rs = QuorvexVR::Application::Input::ReticleSystem;
namespace Controls = QuorvexVR::Application::Input::ControllerInputs;

void VarnholdManager::InitializeLevelElements() {
    GameManager::InitializeLevelElements();
    const bool loggedIn = VarnholdManager::loggedIn.In(GetWorld());
    bool& initialBoot = VarnholdManager::initialBoot.In(GetWorld());
    loginController.Reset(GetComponent<UI::LoginController>());
    if (loggedIn) {
        if (UI::LoginController* login = loginController.Get()) login->ShowHomeScreen();
        hasLoggedInEvent.Invoke();
    }
    if (!initialBoot) {
        initialBoot = true;
        // The first request of the run fixes the preference's value for every later reader.
        if (auto* application = ApplicationManager())
            if (auto* preferences = application->PreferencesManager()) preferences->GetPreference<bool>("Varnhold.BootUp", true);
    }
    // Whatever brought the player here (a run that went straight to an episode, or left the hub
    // before logging in), a hub without a log-in would offer nothing to do: its console comes only
    // after the log-in.
    if (!loggedIn)
        if (UI::LoginController* login = loginController.Get()) login->ShowIntro();
}

void VarnholdManager::BeginGame() {
    GameManager::BeginGame();
    if (VarnholdSuitUnlocking* suits = varnholdSuitUnlocking.Get()) suits->CheckSuitUnlockStatus(*this);
}

void VarnholdManager::SetInitializeGameReticles(bool value) {
    if (value == InitializeGameReticles()) return;
    if (value) {
        auto* arc = teleport.Get();
        initialTeleportTransform.Reset(arc ? arc->GetGameObject().Parent() : nullptr);
        using Change = ReticleCollection::ReticleWillChangeDelegate;
        reticleWillChange =
            GameReticles.ReticleWillChange.Subscribe(Change::Bind<&VarnholdManager::GameReticlesOnReticleWillChange>(this));
        reticleHasChanged =
            GameReticles.ReticleHasChanged.Subscribe(Change::Bind<&VarnholdManager::GameReticlesOnReticleHasChanged>(this));
        createReticlesFailed = GameReticles.CreateReticlesFailed.Subscribe(
            ReticleCollection::CreateReticlesFailedDelegate::Bind<&VarnholdManager::OnCreateReticlesFailed>(this));
    } else {
        reticleWillChange.Reset();
        reticleHasChanged.Reset();
        createReticlesFailed.Reset();
    }
    GameManager::SetInitializeGameReticles(value);
}

void VarnholdManager::HasLoggedIn() {
    loggedIn.In(GetWorld()) = true;
    Engine::Log::Info("Varnhold: logged in.");
}

VarnholdManager::LaunchOperation VarnholdManager::LaunchFor(const Common::Game::HeroRecord& hero) {
    static constexpr Common::Game::HeroMembers<VarnholdManager, void()> Launches = {
        &VarnholdManager::LoadHalvek,  &VarnholdManager::LoadCorvane,  &VarnholdManager::LoadThalvor,
        &VarnholdManager::LoadZephran, &VarnholdManager::LoadOrthelle, &VarnholdManager::LoadKestamir};
    return Launches[hero.Index()];
}

// A launch leaves the hub behind the episode's loading menu. Once one has been taken, the hub is on
// its way out: a second dwell on the console (the reticles stay live while the menu comes in) would,
// behind the showing menu, start a second level switch over the first, so it is ignored.
void VarnholdManager::Launch(Common::Game::VelmoraGame game) {
    const int index = static_cast<int>(game);
    if (launching) {
        Engine::Log::InfoFormat("Varnhold: {0} not launched; a launch is already under way.", Common::Game::GameName(game));
        return;
    }
    auto* application = ApplicationManager();
    if (!application) return;
    application->LoadGame(index, 0);
    // The catalogue records a request only once it accepts it.
    const auto* record = application->ActiveLevel();
    launching = record && record->GameIndex() == index;
}

void VarnholdManager::GameReticlesOnReticleWillChange(ReticleCollection& sender, ReticleCollection::ChangArgs& changArgs) {
    if (changArgs.Enabled) return;
    if (sender.UseBothHands() && changArgs.Hand != Rs::Hand::Right) return;
    for (const auto& area : freeTeleport)
        if (auto* a = area.Get()) a->GetGameObject().SetActive(false);
    auto* arc = teleport.Get();
    if (!arc) return;
    arc->GetGameObject().SetActive(false);
    // Out from under the reticle before the reticle's object is destroyed.
    arc->GetGameObject().SetParent(initialTeleportTransform.Get(), false);
}

void VarnholdManager::GameReticlesOnReticleHasChanged(ReticleCollection& sender, ReticleCollection::ChangArgs& changArgs) {
    if (!changArgs.Enabled || !changArgs.Reticle) return;
    if (changArgs.Hand != Rs::Hand::Right && changArgs.Hand != Rs::Hand::Left) return;
    if (sender.UseBothHands() && changArgs.Hand != Rs::Hand::Right) return;
    SetToggleControllerWarningPopup(false);
    auto* arc = teleport.Get();
    if (!arc) return;
    Engine::Camera* camera = playerCamera.Get();
    auto* effects = camera ? camera->GetComponent<Engine::PostProcessingBehaviour>() : nullptr;
    arc->GetGameObject().SetParent(&changArgs.Reticle->GetGameObject(), false);
    if (auto* animated = dynamic_cast<Rs::AnimatedPointerReticle*>(changArgs.Reticle)) animated->TeleportObject.Reset(arc);
    arc->SetPlayerCamera(camera);
    auto* application = ApplicationManager();
    auto* input = application ? application->InputManager() : nullptr;
    if (input) {
        if (changArgs.Hand == Rs::Hand::Right) arc->SetTouchpadInput(input->GetInput<Controls::TouchpadA>());
        else arc->SetTouchpadInput(input->GetInput<Controls::TouchpadB>());
    }
    arc->GetGameObject().SetActive(true);
    for (const auto& area : freeTeleport) {
        auto* a = area.Get();
        if (!a) continue;
        a->SetPlayerObject(playerObject.Get());
        a->SetScreenEffectsProfile(effects ? effects->profile : nullptr);
        a->SetTeleport(arc);
        a->GetGameObject().SetActive(true);
    }
}

void VarnholdManager::OnCreateReticlesFailed(ReticleCollection&) { SetToggleControllerWarningPopup(true); }

void VarnholdManager::SetToggleControllerWarningPopup(bool value) {
    if (Engine::GameObject* popup = pleaseActivateControllerPopup.Get(); popup && popup->ActiveSelf() != value)
        popup->SetActive(value);
}

}  // namespace Varnhold
