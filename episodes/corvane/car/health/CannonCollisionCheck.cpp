/*
 * Adds one to the manager's cannon kills on a tagged contact and then invokes hitReaction, in that
 * order, so the count is updated before the listeners run.
 */
#include "episodes/corvane/car/health/CannonCollisionCheck.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collision.h"
#include "episodes/corvane/CorvaneGameManager.h"

namespace Corvane::Car::Health {

void CannonCollisionCheck::OnContactEnter(const Engine::Collision& collision) {
    const Engine::GameObject* other = collision.GetGameObject();
    CorvaneGameManager* manager = corvaneGameManager.Get();
    if (!other || !manager || other->Tag() != tagged) return;
    manager->SetCannonKills(manager->CannonKills() + 1);
    hitReaction.Invoke();
}

}  // namespace Corvane::Car::Health
