/*
 * Takes the formation's holder from the gameplay hub at begin and, on deactivation, hands its
 * generator this object and its trigger.
 */
#include "episodes/halvek/FormationListWatcher.h"

#include "engine/core/GameObject.h"
#include "episodes/halvek/DroneOutroGenerator.h"
#include "episodes/halvek/HalvekGameplayManager.h"

namespace Halvek {

void FormationListWatcher::OnCreate() { halvekGameplaymanagerRef.Reset(HalvekGameplayManager::Instance()); }

void FormationListWatcher::OnBegin() {
    if (HalvekGameplayManager* gameplay = halvekGameplaymanagerRef.Get()) formationListHolder = gameplay->FormationListHolder;
}

void FormationListWatcher::OnDeactivate() {
    Engine::GameObject* holder = formationListHolder.Get();
    DroneOutroGenerator* generator = holder ? holder->GetComponent<DroneOutroGenerator>() : nullptr;
    // Nothing is reported when no holder was found at begin or it has no generator.
    if (!generator) return;
    generator->DroneLeft(GetGameObject(), animTrigger);
}

}  // namespace Halvek
