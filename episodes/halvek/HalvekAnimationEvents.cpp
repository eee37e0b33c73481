/*
 * Sends the drone under droneParent back to its flock when ReenableFlying is called by name;
 * without a DroneMovement there, the call counts as handled but does nothing.
 */
#include "episodes/halvek/HalvekAnimationEvents.h"

#include "engine/core/GameObject.h"
#include "episodes/halvek/DroneMovement.h"

namespace Halvek {

void HalvekAnimationEvents::ReenableFlying() {
    Engine::GameObject* drone = droneParent.Get();
    if (auto* movement = drone ? drone->GetComponent<DroneMovement>() : nullptr) movement->ReturnToFlock();
}

bool HalvekAnimationEvents::CallNamed(std::string_view name) {
    if (name != "ReenableFlying") return Component::CallNamed(name);
    ReenableFlying();
    return true;
}

}  // namespace Halvek
