/*
 * When the configured rear collider enters, switches on the front collider and three dash volumes
 * and enables the material swap.
 */
#include "episodes/thalvor/prototype/EnableDisableDashBehind.h"

#include "engine/physics/Collider.h"
#include "episodes/thalvor/player/PlayerControl.h"
#include "episodes/thalvor/prototype/VolumeSwitches.h"

namespace Thalvor::Prototype {

void EnableDisableDashBehind::OnVolumeEnter(Engine::Collider& other) {
    const Player::PlayerControl* player = playerControl.Get();
    // Permission is read only at the moment of entry: a swing made while dashing is disallowed
    // arms nothing and has to be repeated.
    if (!IsObject(other, leftBehindCollider) || !player || !player->bCanDash) return;
    SetActiveIfSet(dashInFront, true);
    SetActiveIfSet(dashInFront_Top, true);
    SetActiveIfSet(dashInFront_Bottom, true);
    SetActiveIfSet(leftFrontCollider, true);
    if (auto* swap = materialSwap.Get()) swap->SetEnabled(true);
}

}  // namespace Thalvor::Prototype
