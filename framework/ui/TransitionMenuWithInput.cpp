/*
 * Adds buttons, through a reticle set, and a camera-following panel to the transition menu.
 * SetButtonsAllowed creates the reticles on first use and switches them afterwards, while the
 * overridden setters pass only real changes on to the base. Teardown releases the reticles before
 * the base is torn down.
 */
#include "framework/ui/TransitionMenuWithInput.h"

#include "engine/core/GameObject.h"
#include "framework/game/GameManager.h"

namespace QuorvexVR::Application::UI {

void TransitionMenuWithInput::SetButtonsAllowed(bool value) {
    buttonsAllowed = value;
    if (!Reticles.Initialized()) {
        // Forbidding buttons before any reticles exist only records the flag, so nothing is
        // created just to be switched off.
        if (!value) return;
        Reticles.Initialize(Game::GameManager::ApplicationManager(), reticleTemplate.Get(), rightPointerReticle.Get(),
                            leftPointerReticle.Get());
        Reticles.SetTargetCamera(reticleCamera.Get());
    }
    Engine::Transform* parent = GetTransform().Parent();
    Reticles.SetActive(value, parent);
}

void TransitionMenuWithInput::SetShowing(bool value) {
    if (value == TransitionMenu::Showing()) return;
    TransitionMenu::SetShowing(value);
    // Runs on hiding as well as showing, and picks up whichever reticleCamera is set by then.
    PointPlayerSpaceAtCamera();
}

void TransitionMenuWithInput::SetCanTransitionOut(bool value) {
    if (value == TransitionMenu::CanTransitionOut()) return;
    TransitionMenu::SetCanTransitionOut(value);
}

void TransitionMenuWithInput::OnCreate() {
    TransitionMenu::OnCreate();
    PointPlayerSpaceAtCamera();
}

void TransitionMenuWithInput::OnTeardown() {
    Reticles.SetActive(false);
    Reticles.UnInitialize();
    TransitionMenu::OnTeardown();
}

void TransitionMenuWithInput::PointPlayerSpaceAtCamera() {
    if (auto* space = playerSpace.Get()) space->SetTargetCamera(reticleCamera.Get());
}

}  // namespace QuorvexVR::Application::UI
