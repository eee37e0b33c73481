/*
 * Ends play through the manager on the given object, then switches itself off even if there is
 * none.
 */
#include "episodes/halvek/ReturnToHub.h"

#include "episodes/halvek/HalvekGameplayManager.h"

namespace Halvek {

void ReturnToHub::OnActivate() {
    Engine::GameObject* holder = gameManager.Get();
    if (HalvekGameplayManager* gameplay = holder ? holder->GetComponent<HalvekGameplayManager>() : nullptr)
        gameplay->GameOver(false);
    GetGameObject().SetActive(false);
}

}  // namespace Halvek
