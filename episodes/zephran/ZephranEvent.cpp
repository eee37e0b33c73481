/*
 * Reports a runner's entry into a trigger volume to the manager and, depending on its flags, slows
 * the runner, pulls it back later, or both.
 */
#include "episodes/zephran/ZephranEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "episodes/zephran/ZephranController.h"
#include "episodes/zephran/ZephranManager.h"

namespace Zephran {

void ZephranEvent::OnCreate() {
    if (!zephranManager) {
        Engine::Log::ErrorFormat("{0} :: Missing ZephranManager", Name());
        return;
    }
    // Each volume adds itself once, which gives the total that CollisionOccurrences can be
    // compared with.
    ++zephranManager->TotalPossibleCollisions;
}

void ZephranEvent::OnVolumeEnter(Engine::Collider& collider) {
    ZephranManager* manager = zephranManager.Get();
    if (!manager) return;
    // The collider may belong to a child of the runner, so its parents are searched; other objects
    // are ignored.
    ZephranController* runner = collider.GetComponentInParent<ZephranController>();
    zephranController = runner;
    if (!runner) return;
    ++manager->CollisionOccurrences;
    onZephranEnter.Invoke(collider);
    if (isObstacle) runner->ObjectHit(speedDecreaseAmount);
    if (reset) StartRoutine(ResetAfterDelay(runner));
    // The count is shared through the manager, so the first entry into whichever volume raises
    // this, obstacle or not.
    if (manager->CollisionOccurrences == 1) runner->hitFirstObstacle.Invoke();
}

Engine::Routine ZephranEvent::ResetAfterDelay(Engine::Handle<ZephranController> runner) {
    co_await Engine::WaitForSeconds{resetDelay};
    // The runner may be destroyed during the wait, so the handle is resolved only now.
    if (ZephranController* live = runner.Get()) live->ResetZephran(resetPosition);
}

}  // namespace Zephran
