/*
 * Looks the effect group up by name once at the start, then on each contact moves the group's
 * first child to the first contact point. The group itself and its other children are left as they
 * are.
 */
#include "episodes/corvane/ExplosionFXLocator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collision.h"

void ExplosionFXLocator::OnBegin() { explosion = Engine::Handle<Engine::GameObject>(GetWorld().Find(EffectName)); }

void ExplosionFXLocator::OnContactEnter(const Engine::Collision& collision) {
    Engine::GameObject* effect = explosion.Get();
    if (!effect) {
        Engine::Log::Warning("can't find FX_PlayerProjectile_Impact_grp.");
        return;
    }
    // GetChild(0) and GetContact(0) need at least one of each, so a childless group or a collision
    // without points is dropped.
    if (effect->GetTransform().ChildCount() == 0 || collision.ContactCount() == 0) return;
    Engine::Transform& child = *effect->GetTransform().GetChild(0);
    const Engine::ContactPoint& contact = collision.GetContact(0);
    child.SetPosition(contact.point);
    child.SetRotation(Engine::Quat::LookRotation(contact.normal));
    if (!child.GetGameObject().ActiveSelf()) child.GetGameObject().SetActive(true);
}
