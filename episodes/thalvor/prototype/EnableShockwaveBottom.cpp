/*
 * Once the trident's top collider enters, switches on the bottom trigger and collider, then
 * switches its own object off, so the handover happens once per activation.
 */
#include "episodes/thalvor/prototype/EnableShockwaveBottom.h"

#include "engine/physics/Collider.h"
#include "episodes/thalvor/prototype/VolumeSwitches.h"

namespace Thalvor::Prototype {

void EnableShockwaveBottom::OnVolumeEnter(Engine::Collider& other) {
    if (!IsObject(other, topTridentCollider)) return;
    SetActiveIfSet(bottomShockwaveTrigger, true);
    SetActiveIfSet(bottomTridentCollider, true);
    GetGameObject().SetActive(false);
}

}  // namespace Thalvor::Prototype
