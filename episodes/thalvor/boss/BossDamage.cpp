/*
 * Listens for target hits on the bus while active and relays each one, first to the behaviour and
 * then to hitEvent. It also raises a collision event of its own when CallCollision is called,
 * directly or by name.
 */
#include "episodes/thalvor/boss/BossDamage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "episodes/thalvor/boss/BossAI.h"
#include "episodes/thalvor/eventssystem/BossTargetHitEvent.h"
#include "episodes/thalvor/eventssystem/EventsJunction.h"

namespace Thalvor::Boss {

void BossDamage::OnCreate() {
    collisionEvent = EventsSystem::CollisionEvent(GetGameObject().Name(), GetTransform().Position());
    // A behaviour bound in the scene is kept; only an empty reference falls back to the one on
    // this object.
    if (!bossAI) bossAI.Reset(GetComponent<BossAI>());
}

void BossDamage::OnActivate() { hits = EventsSystem::EventsJunction::instance(GetWorld()).Listen<&BossDamage::HandleHitEvent>(this); }

void BossDamage::OnDeactivate() { hits.Reset(); }

bool BossDamage::CallNamed(std::string_view name) {
    if (name == "CallCollision") {
        CallCollision();
        return true;
    }
    return Component::CallNamed(name);
}

void BossDamage::HandleHitEvent(const EventsSystem::BossTargetHitEvent& ev) {
    if (BossAI* ai = bossAI.Get()) ai->BossDamaged(ev);
    hitEvent.Invoke();
}

void BossDamage::CallCollision() {
    // Name and position are refreshed before each raise, since the values stored at creation go
    // stale once the object moves.
    collisionEvent.hitObjectName = GetGameObject().Name();
    collisionEvent.hitObjPosition = GetTransform().Position();
    EventsSystem::EventsJunction::instance(GetWorld()).Raise(collisionEvent);
}

}  // namespace Thalvor::Boss
