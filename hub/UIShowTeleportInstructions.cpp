/*
 * Reads the flag once, when the object begins, so a teleport made afterwards changes nothing here
 * until the next load.
 */
#include "hub/UIShowTeleportInstructions.h"

#include "engine/core/GameObject.h"
#include "framework/app/ApplicationManager.h"

namespace Varnhold {

void UIShowTeleportInstructions::OnBegin() {
    if (QuorvexVR::Application::ApplicationManager::TeleportedOnce.In(GetWorld())) GetGameObject().SetActive(false);
}

}  // namespace Varnhold
