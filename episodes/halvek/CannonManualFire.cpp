/*
 * Activation only marks the call as due; the next Tick passes it to each live cannon, then
 * deactivates the object until its next activation.
 */
#include "episodes/halvek/CannonManualFire.h"

#include "episodes/halvek/HalvekEnemyCannon.h"

namespace Halvek {

void CannonManualFire::OnActivate() { due = true; }

void CannonManualFire::Tick() {
    if (!due) return;
    due = false;
    for (const auto& object : cannon)
        if (Engine::GameObject* live = object.Get())
            if (auto* wallCannon = live->GetComponent<HalvekEnemyCannon>()) wallCannon->PrepareForAttack();
    GetGameObject().SetActive(false);
}

}  // namespace Halvek
