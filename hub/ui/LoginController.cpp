/*
 * Switches panels through handles, skipping those that resolve to null, so a partly bound scene
 * still switches the rest.
 */
#include "hub/ui/LoginController.h"

#include "engine/core/Log.h"
#include "hub/UIManageButtonSet.h"

namespace Varnhold::UI {

namespace {

void SetActive(const Engine::Handle<Engine::GameObject>& object, bool value) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(value);
}

}  // namespace

// Leaves the other panels as they are, the gaze log-in included, and logs only if the intro object
// resolves.
void LoginController::ShowIntro() {
    if (Engine::GameObject* intro = varnholdIntroObject.Get()) {
        intro->SetActive(true);
        Engine::Log::Info("Varnhold: intro shown.");
    }
}

// Sets each target to a fixed state instead of toggling it, and logs even when some handles are
// empty.
void LoginController::ShowHomeScreen() {
    if (UIManageButtonSet* startup = startupScreenButtonSet.Get()) startup->hideButtons(0.0f);
    if (UIManageButtonSet* home = homeScreenButtonSet.Get()) home->showButtons(0.0f);
    SetActive(screenSaveObject, false);
    SetActive(gazeLoginPanelObject, false);
    SetActive(varnholdIntroObject, false);
    SetActive(sideScreensObject, true);
    if (auto* arc = teleport.Get()) arc->SetEnabled(true);
    SetActive(ARLayerObject, true);
    Engine::Log::Info("Varnhold: home screen shown.");
}

}  // namespace Varnhold::UI
