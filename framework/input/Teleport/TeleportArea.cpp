/*
 * Carries out the move when TeleportLocation's fade is at its darkest, then hides the instructions
 * on the first one.
 */
#include "framework/input/Teleport/TeleportArea.h"

#include "engine/core/Transform.h"
#include "framework/app/ApplicationManager.h"

namespace QuorvexVR::Application::Input::Teleport {

void TeleportArea::TeleportPlayer(const Engine::RaycastHit& hitInfoValue) {
    if (Engine::GameObject* rig = PlayerObject()) {
        Engine::Transform& transform = rig->GetTransform();
        // A hit at (3, 0.2, 5) with the rig at height 1 puts it at (3, 1, 5).
        transform.SetPosition(Engine::Vector3(hitInfoValue.point.x, transform.Position().y, hitInfoValue.point.z));
    }
    // A reference, so the write below reaches the flag shared through the world.
    bool& teleportedOnce = ApplicationManager::TeleportedOnce.In(GetWorld());
    if (teleportedOnce) return;
    teleportedOnce = true;
    if (auto* instructions = teleportUIInstructions.Get()) instructions->SetActive(false);
}

}  // namespace QuorvexVR::Application::Input::Teleport
