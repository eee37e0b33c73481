/*
 * Counts hits on a part and reports each one through a single event record that OnCreate fills and
 * Hit updates.
 */
#include "episodes/thalvor/boss/HittableBase.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "episodes/thalvor/eventssystem/EventsJunction.h"

namespace Thalvor::Boss {

void HittableBase::OnCreate() {
    bossHitEvent = EventsSystem::BossTargetHitEvent(GetGameObject().Name(), GetTransform().Position(), hittableKilled);
    hitCollider.Reset(GetComponent<Engine::Collider>());
}

void HittableBase::Hit() {
    numHits += 1;
    // The part moves, so its position is read again for each hit.
    bossHitEvent.hitObjectName = GetGameObject().Name();
    bossHitEvent.hitObjPosition = GetTransform().Position();
    // With numHitsToKill at 3, the third hit is the kill.
    bossHitEvent.isKilled = numHits >= numHitsToKill;
    // Raised before Killed, so this part has not yet been switched off by the hit when listeners
    // hear of it.
    EventsSystem::EventsJunction::instance(GetWorld()).Raise(bossHitEvent);
    if (bossHitEvent.isKilled && !overrideKilled) Killed();
}

void HittableBase::Killed() {
    hittableKilled = true;
    GetGameObject().SetActive(false);
}

void HittableBase::ToggleEnableHits(bool enabled) {
    if (Engine::Collider* collider = hitCollider.Get(); collider && !hittableKilled) collider->SetEnabled(enabled);
}

}  // namespace Thalvor::Boss
