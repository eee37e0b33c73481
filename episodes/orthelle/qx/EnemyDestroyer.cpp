/*
 * Looks for the EnemyHealth on the collider's object or its parents and kills with
 * DamageType::none, which adds no hit effect and no weapon tally.
 */
#include "episodes/orthelle/qx/EnemyDestroyer.h"

#include "engine/physics/Collider.h"
#include "episodes/orthelle/qx/EnemyHealth.h"

namespace Orthelle::QX {

void EnemyDestroyer::OnVolumeEnter(Engine::Collider& col) {
    if (!col.GetGameObject().CompareTag("Enemy")) return;
    EnemyHealth* health = col.GetGameObject().GetComponentInParent<EnemyHealth>(true);
    if (!health || health->Dying()) return;
    enemyHealth.Reset(health);
    health->TakeDamage(Damage, DamageType::none);
}

}  // namespace Orthelle::QX
