/*
 * Switches off the front collider and the three dash triggers once the configured collider enters
 * and the player is free to dash.
 */
#include "episodes/thalvor/prototype/EnableDisableDashFront.h"

#include "engine/physics/Collider.h"
#include "episodes/thalvor/player/PlayerControl.h"
#include "episodes/thalvor/prototype/VolumeSwitches.h"

namespace Thalvor::Prototype {

void EnableDisableDashFront::OnVolumeEnter(Engine::Collider& other) {
    const Player::PlayerControl* player = playerControl.Get();
    // A swing during a knock-back, or while dashing is disallowed, leaves the four objects as they
    // are.
    if (IsObject(other, leftFrontCollider) && player && player->bCanDash && !player->KnockedBack()) {
        SetActiveIfSet(leftFrontCollider, false);
        SetActiveIfSet(frontDashTrigger, false);
        SetActiveIfSet(frontTopDashTrigger, false);
        SetActiveIfSet(frontBottomDashTrigger, false);
    }
    if (auto* swap = materialSwap.Get()) swap->SetEnabled(false);
}

}  // namespace Thalvor::Prototype
