/*
 * Filters volume entries by the Enemy tag and damages the health component on that same object; a
 * collider without one is ignored.
 */
#include "episodes/orthelle/qx/BoundsDestroyer.h"

#include "engine/physics/Collider.h"
#include "episodes/orthelle/qx/EnemyHealth.h"

namespace Orthelle::QX {

void BoundsDestroyer::OnVolumeEnter(Engine::Collider& col) {
    if (!col.GetGameObject().CompareTag("Enemy")) return;
    if (EnemyHealth* health = col.GetGameObject().GetComponent<EnemyHealth>()) health->TakeDamage(Damage, DamageType::none);
}

}  // namespace Orthelle::QX
