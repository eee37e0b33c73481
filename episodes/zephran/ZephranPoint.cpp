/*
 * Works out which racer a collider entering the finish belongs to, records that result with the
 * manager and then fires the matching event.
 */
#include "episodes/zephran/ZephranPoint.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "episodes/zephran/SurgeController.h"
#include "episodes/zephran/ZephranController.h"
#include "episodes/zephran/ZephranManager.h"

namespace Zephran {

void ZephranPoint::OnVolumeEnter(Engine::Collider& collider) {
    ZephranManager* owner = manager.Get();
    if (!owner || owner->ResultDecided()) return;
    const Engine::Transform& root = collider.GetTransform().Root();
    const bool runner = root.GetGameObject().GetComponentInChildren<ZephranController>(true) != nullptr;
    const bool rival = root.GetGameObject().GetComponentInChildren<SurgeController>(true) != nullptr;
    // Equal flags mean either that neither racer sits under this root or that both do, so the
    // crossing names no winner.
    if (runner == rival) return;
    owner->DecideResult(runner);
    if (runner) zephranWinEvent.Invoke();
    else zephranLoseEvent.Invoke();
}

}  // namespace Zephran
