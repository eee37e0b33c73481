/*
 * Searches once and keeps the object found in `follower`; without a rigid body nothing changes.
 */
#include "episodes/orthelle/qx/TurnOffFollowers.h"

#include "engine/physics/Rigidbody.h"

namespace Orthelle::QX {

void TurnOffFollowers::OnBegin() {
    Engine::Rigidbody* body = GetComponentInChildren<Engine::Rigidbody>(true);
    if (!body) return;
    follower.Reset(&body->GetGameObject());
    body->GetGameObject().SetActive(false);
}

}  // namespace Orthelle::QX
