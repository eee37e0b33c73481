/*
 * Passes the three contact callbacks on to their events, all behind one shared tag test.
 */
#include "episodes/corvane/CollisionReaction.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"

bool CollisionReaction::Tagged(const Engine::Collision& collision) const {
    const Engine::GameObject* other = collision.GetGameObject();
    // A contact may come without an object on the other side; it then counts as untagged and
    // raises nothing.
    return other && other->CompareTag(useTag);
}

void CollisionReaction::OnContactEnter(const Engine::Collision& collision) {
    if (Tagged(collision)) onContact.Invoke();
}

void CollisionReaction::OnContactStay(const Engine::Collision& collision) {
    if (Tagged(collision)) onContactStay.Invoke();
}

void CollisionReaction::OnContactExit(const Engine::Collision& collision) {
    if (Tagged(collision)) onContactExit.Invoke();
}
