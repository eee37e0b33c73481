/*
 * Keeps a list of the enemies near the player without duplicates, and a count derived from it.
 * AddEnemy and RemoveEnemy raise the event only when the list really changes, and the new-wave
 * subscription, held while the component is active, empties it.
 */
#include "episodes/orthelle/qx/PlayerEnemyColliderControl.h"

#include <algorithm>

#include "engine/physics/SphereCollider.h"
#include "episodes/orthelle/qx/QXEnemyManager.h"
#include "episodes/orthelle/qx/SpawnManager.h"

namespace Orthelle::QX {

void PlayerEnemyColliderControl::OnActivate() {
    waveSubscription = SpawnManager::newWave.In(GetWorld()).Subscribe(
        Engine::Delegate<int>::Bind<&PlayerEnemyColliderControl::ClearEnemiesAroundPlayer>(this));
}

void PlayerEnemyColliderControl::OnDeactivate() { waveSubscription.Reset(); }

void PlayerEnemyColliderControl::OnBegin() {
    Engine::SphereCollider* sphere = GetComponent<Engine::SphereCollider>();
    const QXEnemyManager* manager = QXEnemyManager::Instance();
    // The sphere reaches exactly as far as the distance at which enemies stop.
    if (sphere && manager) sphere->SetRadius(manager->enemyStoppingDistance);
    enemiesNearPlayer.reserve(16);
}

void PlayerEnemyColliderControl::AddEnemy(Engine::GameObject& thisEnemy) {
    // An enemy reported twice is still one entry, so the count stays right and nothing is raised
    // again.
    const bool listed = std::any_of(enemiesNearPlayer.begin(), enemiesNearPlayer.end(),
                                    [&](const auto& h) { return h.Get() == &thisEnemy; });
    if (listed) return;
    enemiesNearPlayer.emplace_back(&thisEnemy);
    enemiesAroundPlayer = static_cast<int>(enemiesNearPlayer.size());
    // Raised after the count is stored, so listeners that ask for EnemiesAroundPlayer see the new
    // number.
    EnemiesAroundPlayerUpdated.In(GetWorld()).Raise(enemiesAroundPlayer);
}

void PlayerEnemyColliderControl::RemoveEnemy(Engine::GameObject& thisEnemy) {
    const auto found = std::find_if(enemiesNearPlayer.begin(), enemiesNearPlayer.end(),
                                    [&](const auto& h) { return h.Get() == &thisEnemy; });
    // An enemy cleared by a new wave may still be removed later; it is then not found, and the
    // count can't fall below zero.
    if (found == enemiesNearPlayer.end()) return;
    enemiesNearPlayer.erase(found);
    enemiesAroundPlayer = static_cast<int>(enemiesNearPlayer.size());
    EnemiesAroundPlayerUpdated.In(GetWorld()).Raise(enemiesAroundPlayer);
}

void PlayerEnemyColliderControl::ClearEnemiesAroundPlayer(int) {
    enemiesNearPlayer.clear();
    enemiesAroundPlayer = 0;
}

}  // namespace Orthelle::QX
