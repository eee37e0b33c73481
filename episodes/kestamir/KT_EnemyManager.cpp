/*
 * Sets the current enemy speed and health from the base values and gathers the tagged escape
 * points at start, replacing a difficulty set before then.
 */
#include "episodes/kestamir/KT_EnemyManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace Kestamir {

void KT_EnemyManager::OnBegin() {
    currentEnemySpeed = baseEnemySpeed;
    currentEnemyHealth = baseEnemyHealth;
    std::vector<Engine::GameObject*> tagged;
    GetWorld().FindGameObjectsWithTag(EscapeTag, tagged);
    for (Engine::GameObject* object : tagged) escapePoints.emplace_back(object);
}

void KT_EnemyManager::UpdateDifficulty(float multiplier) {
    currentEnemySpeed = baseEnemySpeed * multiplier;
    // Scaled from the base, so calls do not stack: 20 at 1.5 gives 30 however often it is applied.
    currentEnemyHealth = Engine::Mathf::RoundToInt(static_cast<float>(baseEnemyHealth) * multiplier);
}

}  // namespace Kestamir
