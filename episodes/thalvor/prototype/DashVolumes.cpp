/*
 * Trigger volumes that switch other objects on and off to pass an arm swing from one stage to the
 * next, plus a position follower. Each volume compares the entering collider's object with a
 * configured reference. The rear volume switches on the front collider and dash volumes, which the
 * front one switches off again, both reading the dash permission from the player.
 */
#include "episodes/thalvor/prototype/DashVolumes.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "episodes/thalvor/player/PlayerControl.h"

namespace Thalvor::Prototype {

namespace {

void Activate(const Engine::Ref<Engine::GameObject>& object, bool value) {
    if (Engine::GameObject* o = object.Get()) o->SetActive(value);
}

// Matches by object identity, not tag or name; an unset reference matches nothing.
bool Is(const Engine::Collider& other, const Engine::Ref<Engine::GameObject>& object) {
    return object && &other.GetGameObject() == object.Get();
}

}  // namespace

void EnableDisableDashBehind::OnVolumeEnter(Engine::Collider& other) {
    const Player::PlayerControl* player = playerControl.Get();
    if (!Is(other, leftBehindCollider) || !player || !player->bCanDash) return;
    Activate(dashInFront, true);
    Activate(dashInFront_Top, true);
    Activate(dashInFront_Bottom, true);
    Activate(leftFrontCollider, true);
    if (auto* swap = materialSwap.Get()) swap->SetEnabled(true);
}

void EnableDisableDashFront::OnVolumeEnter(Engine::Collider& other) {
    const Player::PlayerControl* player = playerControl.Get();
    // While dashing is not allowed or the player is knocked back, the front volumes are left as
    // they are, so the swing is not spent.
    if (Is(other, leftFrontCollider) && player && player->bCanDash && !player->KnockedBack()) {
        Activate(leftFrontCollider, false);
        Activate(frontDashTrigger, false);
        Activate(frontTopDashTrigger, false);
        Activate(frontBottomDashTrigger, false);
    }
    if (auto* swap = materialSwap.Get()) swap->SetEnabled(false);
}

void EnableShockwaveBottom::OnVolumeEnter(Engine::Collider& other) {
    if (!Is(other, topTridentCollider)) return;
    Activate(bottomShockwaveTrigger, true);
    Activate(bottomTridentCollider, true);
    // Its own object goes off last, after the bottom pair is on; nothing here turns it back on.
    GetGameObject().SetActive(false);
}

void InheritPosition::PhysicsTick() {
    // Copies world position only, so the offset stays along world axes however the parent turns.
    if (const Engine::GameObject* parent = parentTransform.Get())
        GetTransform().SetPosition(parent->GetTransform().Position() + offsetVector3);
}

}  // namespace Thalvor::Prototype
