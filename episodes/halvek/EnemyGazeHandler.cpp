/*
 * Caches the manager's weapon holder at begin and turns each click into DwellFiring on the
 * HalvekWeapon found there; without a holder or weapon the click does nothing.
 */
#include "episodes/halvek/EnemyGazeHandler.h"

#include "episodes/halvek/HalvekGameplayManager.h"
#include "episodes/halvek/HalvekWeapon.h"

namespace Halvek {

void EnemyGazeHandler::OnBegin() {
    halvekGameplaymanagerRef.Reset(HalvekGameplayManager::Instance());
    if (HalvekGameplayManager* gameplay = halvekGameplaymanagerRef.Get()) weaponHolder = gameplay->WeaponHolder;
}

void EnemyGazeHandler::OnPointerClick(Engine::PointerEventData&) {
    Engine::GameObject* holder = weaponHolder.Get();
    if (HalvekWeapon* weapon = holder ? holder->GetComponent<HalvekWeapon>() : nullptr) weapon->DwellFiring();
}

}  // namespace Halvek
