/*
 * Passes every volume the shot enters to HitTarget, except objects tagged with ignoreTag.
 */
#include "episodes/halvek/HalvekCannonProjectile.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace Halvek {

void HalvekCannonProjectile::OnVolumeEnter(Engine::Collider& other) {
    if (other.GetGameObject().CompareTag(ignoreTag)) return;
    HitTarget(other, true);
}

}  // namespace Halvek
