/*
 * Keeps the open state, the reticles, the clocks and the game manager in step, and places the menu
 * for its current mode. SetOpen is the point where pausing spreads outward, and resuming and level
 * unloading both go through it. The three placements are replaceable copies; they take effect only
 * when ApplyCurrentModeSettings passes one to the PlayerSpace. Before a level unloads, the menu
 * closes, returns to its default placements and moves to the first scene.
 */
#include "framework/ui/Pausing/PauseMenu.h"

#include <stdexcept>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "framework/app/ApplicationManager.h"
#include "framework/app/ClockController.h"
#include "framework/app/TimeManager.h"
#include "framework/game/ActiveLevel.h"
#include "framework/game/GameDataLoader.h"
#include "framework/game/GameManager.h"
#include "framework/ui/PlayerSpace.h"
#include "framework/ui/UIManager.h"

namespace QuorvexVR::Application::UI::Pausing {

void PauseMenu::SetOpen(bool value) {
    if (value == open) return;
    open = value;
    // Closing ends a resume under way, so PressedResume accepts the next press.
    if (!open) resuming = false;

    // No reticles are made until the menu first opens.
    if (!Reticles.Initialized() && open) InitializeReticles();
    if (Reticles.Initialized()) Reticles.SetActive(open, GetTransform().Parent());

    Application::ApplicationManager* application = applicationManager.Get();
    if (!application) return;
    if (auto* time = application->TimeManager())
        if (auto* clocks = time->Controller(); clocks && clocks->GamePaused() != open) clocks->SetGamePaused(open);
    if (auto* level = application->ActiveLevel())
        if (auto* game = level->CurrentGameManager()) game->SetIsPaused(open);
}

void PauseMenu::PressedResume() {
    if (resuming) return;
    resuming = true;
    SetOpen(false);
}

void PauseMenu::OnCreate() {
    playerSpace.Reset(GetComponent<UI::PlayerSpace>());
    SetButtonSettings(nullptr);
    SetButtonHoverSettings(nullptr);
    SetMenuSettings(nullptr);
}

void PauseMenu::InitializeReticles() {
    Reticles.Initialize(applicationManager.Get(), reticleTemplate.Get(), rightPointerReticle.Get(), leftPointerReticle.Get());
    Reticles.SetTargetCamera(Engine::Camera::Main());
}

void PauseMenu::SetApplicationManager(Application::ApplicationManager* value) {
    if (applicationManager.Get() == value) return;
    // Drops the old manager's loader first, so its unloads no longer reach this menu even when the
    // new value is null.
    gameLevelWillUnLoaded.Reset();
    applicationManager.Reset(value);
    if (!value) return;
    // A menu opened before its manager was known may still lack reticles, and SetOpen will not
    // retry while the state stays open.
    if (open && !Reticles.Initialized()) {
        InitializeReticles();
        Reticles.SetActive(true, GetTransform().Parent());
    }
    if (auto* loader = value->GameDataLoader())
        gameLevelWillUnLoaded =
            loader->GameLevelWillUnLoaded.Subscribe(Engine::Delegate<Game::GameData&>::Bind<&PauseMenu::OnGameLevelWillUnLoaded>(this));
}

void PauseMenu::OnGameLevelWillUnLoaded(Game::GameData&) {
    // Closing comes first, while the level's game manager may still be there to be told it is no
    // longer paused.
    SetOpen(false);
    SetButtonSettings(nullptr);
    SetButtonHoverSettings(nullptr);
    SetMenuSettings(nullptr);
    // The setters above only store values, so without this call the old target parent would stay
    // in force.
    ApplyCurrentModeSettings();
    // The default placement has detached the menu from any level object; keep it out of the level's
    // scene so it survives the unload.
    Application::ApplicationManager* application = applicationManager.Get();
    Engine::Scene* first = application && application->UIManager() ? application->UIManager()->ApplicationManagerScene() : nullptr;
    Engine::GameObject& object = GetGameObject();
    if (!first || &object.GetScene() == first) return;
    if (object.GetTransform().Parent()) object.GetTransform().SetParent(nullptr, true);
    GetWorld().GetSceneManager().MoveGameObjectToScene(object, *first);
}

void PauseMenu::SetMode(PauseMode value) {
    mode = value;
    ApplyCurrentModeSettings();
}

void PauseMenu::ApplyCurrentModeSettings() {
    switch (mode) {
        case PauseMode::Button: ApplyModeSettings(buttonSettings); return;
        case PauseMode::ButtonHover: ApplyModeSettings(buttonHoverSettings); return;
        case PauseMode::Menu: ApplyModeSettings(menuSettings); return;
    }
    // Each named mode returns above, so this is reached only by a cast value: 3 gives "PauseMode 3
    // has no placement".
    throw std::out_of_range("PauseMode " + std::to_string(static_cast<int>(mode)) + " has no placement");
}

void PauseMenu::SetPlayerSpace(UI::PlayerSpace* value) { playerSpace.Reset(value); }

void PauseMenu::ApplyModeSettings(const ModeSettings& settings) {
    UI::PlayerSpace* space = playerSpace.Get();
    if (!space) {
        Engine::Log::ErrorFormat("The pause menu {0} has no PlayerSpace; its placement is not applied.", Name());
        return;
    }
    space->MatchCameraZAxisOrientation = settings.MatchCameraZAxisOrientation;
    space->SetBand(settings);
    // Passed even when null, since that is what detaches the panel from the previous placement's
    // object.
    space->SetTargetParent(settings.TargetParentTransform());
    if (auto* button = pauseButtonTransform.Get()) {
        button->GetTransform().SetLocalPosition(settings.ButtonLocalPosition);
        button->GetTransform().SetLocalEulerAngles(settings.ButtonLocalEulerAngles);
    }
}

}  // namespace QuorvexVR::Application::UI::Pausing
