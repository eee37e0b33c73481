/*
 * Receives the intro clip's end event by name and brings up the log-in step.
 */
#include "hub/content/VarnholdIntro.h"

#include "engine/core/Log.h"
#include "hub/UIManageButtonSet.h"

namespace Varnhold::Content {

void VarnholdIntro::IntroFinished() {
    if (Engine::GameObject* panel = gazeLoginPanel.Get()) panel->SetActive(true);
    if (UIManageButtonSet* buttons = startupButtons.Get()) buttons->showButtons(0.0f);
    Engine::Log::Info("Varnhold: gaze log-in shown.");
}

bool VarnholdIntro::CallNamed(std::string_view name) {
    // Other names go to the base class; this one must match the event BuildIntro adds.
    if (name != "IntroFinished") return Engine::Component::CallNamed(name);
    IntroFinished();
    return true;
}

}  // namespace Varnhold::Content
