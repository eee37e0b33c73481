/*
 * Passes a reticle's arrival and departure on to the pause menu found among its parents.
 */
#include "common/ui/pausing/OpenPauseButton.h"

#include "engine/core/GameObject.h"

namespace Common::UI::Pausing {

using QuorvexVR::Application::UI::Pausing::PauseMode;

void OpenPauseButton::OnCreate() { uiPauseMenu.Reset(GetComponentInParent<UIPauseMenu>(true)); }

void OpenPauseButton::OnPointerEnter(Engine::PointerEventData&) {
    if (auto* menu = uiPauseMenu.Get()) menu->Freeze();
}

void OpenPauseButton::OnPointerExit(Engine::PointerEventData&) {
    // Only the hover mode is undone; a menu that has moved to another mode keeps it.
    if (auto* menu = uiPauseMenu.Get(); menu && menu->Mode() == PauseMode::ButtonHover) menu->NormalMode();
}

}  // namespace Common::UI::Pausing
