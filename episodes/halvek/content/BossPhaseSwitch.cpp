/*
 * Hands its phase flag to the gameplay manager on activation, then goes inactive even if no
 * manager is linked.
 */
#include "episodes/halvek/content/BossPhaseSwitch.h"

#include "engine/core/GameObject.h"
#include "episodes/halvek/HalvekGameplayManager.h"

namespace Halvek::Content {

void BossPhaseSwitch::OnActivate() {
    if (HalvekGameplayManager* hub = gameplayManager.Get()) hub->BossPhaseSet(state);
    GetGameObject().SetActive(false);
}

}  // namespace Halvek::Content
