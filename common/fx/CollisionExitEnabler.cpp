/*
 * Looks for a surge segment on each collider that leaves and, on a match, starts its effects
 * before its despawn wait.
 */
#include "common/fx/CollisionExitEnabler.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace Common::FX {

void CollisionExitEnabler::OnVolumeExit(Engine::Collider& other) {
    surgeVFX.Reset(other.GetComponent<SurgeVFXPool>());
    SurgeVFXPool* segment = surgeVFX.Get();
    // surgeVFX has already been overwritten here, even when the collider is no segment.
    if (!segment || !other.GetGameObject().CompareTag("Wall")) return;
    segment->EnableSurgeFX();
    segment->DespawnDelay();
}

}  // namespace Common::FX
