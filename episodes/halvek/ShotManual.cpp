/*
 * Goes through the shooter list on activation, skipping lost objects and those without a
 * HalvekEnemy, and switches its object off even when nobody fired.
 */
#include "episodes/halvek/ShotManual.h"

#include "episodes/halvek/HalvekEnemy.h"

namespace Halvek {

void ShotManual::OnActivate() {
    for (const auto& object : shooter) {
        Engine::GameObject* live = object.Get();
        HalvekEnemy* enemy = live ? live->GetComponent<HalvekEnemy>() : nullptr;
        if (!enemy) continue;
        if (useTelegraph) enemy->ForceAttack();
        else enemy->DoRangeAttack();
    }
    GetGameObject().SetActive(false);
}

}  // namespace Halvek
