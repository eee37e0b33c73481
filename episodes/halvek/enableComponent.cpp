/*
 * Sets its listed components on activation, then deactivates its object so that it can be
 * activated again.
 */
#include "episodes/halvek/enableComponent.h"

#include "engine/core/GameObject.h"

namespace Halvek {

void enableComponent::OnActivate() {
    SetAllEnabled(enableComponents, true);
    SetAllEnabled(disableComponents, false);
    GetGameObject().SetActive(false);
}

}  // namespace Halvek
