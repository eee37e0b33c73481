/*
 * Listens for colliders leaving the volume through an InteractionEvents relay and, when one
 * belongs to the runner, raises the manager's train counter and then its own event. The
 * subscription is made on creation and dropped on teardown.
 */
#include "episodes/zephran/BonusTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "episodes/zephran/ZephranController.h"
#include "episodes/zephran/ZephranManager.h"
#include "framework/blocks/InteractionEvents.h"

namespace Zephran {

void BonusTrigger::OnCreate() {
    if (!eventComponent) eventComponent = GetComponent<QuorvexVR::Application::Game::InteractionEvents>();
    if (!zephranManager) {
        Engine::Log::ErrorFormat("{0} :: Missing ZephranManager", Name());
        // Without a manager there is nothing to count on, so no subscription is made.
        return;
    }
    if (auto* relay = eventComponent.Get())
        exitSubscription = relay->OnVolumeExitEvent().Subscribe(
            Engine::Delegate<Engine::Collider&>::Bind<&BonusTrigger::TriggerExitEvent>(this));
}

void BonusTrigger::OnTeardown() { exitSubscription.Reset(); }

void BonusTrigger::TriggerExitEvent(Engine::Collider& collider) {
    ZephranManager* manager = zephranManager.Get();
    // Searching the parents lets a collider on a child of the runner count as the runner.
    if (crashLock || !manager || !collider.GetComponentInParent<ZephranController>()) return;
    // The counter is raised before the event, so listeners that read it see the new total.
    manager->TrainBonusCounter += increaseCounterBy;
    bonusEvent.Invoke();
}

}  // namespace Zephran
