#include "framework/ui/TransitionMenuWithInput.h"

namespace QuorvexVR::Application::UI {

void TransitionMenuWithInput::SetButtonsAllowed(bool value) {
    buttonsAllowed = value;
    if (!reticlesInitialized) {
        if (!value) return;
        // The reticle set is made from the menu's templates with reticleCamera as its target camera.
        reticlesInitialized = true;
    }
    reticlesActive = value;
}

void TransitionMenuWithInput::SetShowing(bool value) {
    if (value == TransitionMenu::Showing()) return;
    TransitionMenu::SetShowing(value);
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

void TransitionMenuWithInput::PointPlayerSpaceAtCamera() {
    if (auto* space = playerSpace.Get()) space->SetTargetCamera(reticleCamera.Get());
}

}  // namespace QuorvexVR::Application::UI
