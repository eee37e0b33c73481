/*
 * Combines a control's own state with its canvas group's; without a group the control decides
 * alone.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace Engine {

bool Selectable::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) return false;
    const auto* group = GetComponentInParent<CanvasGroup>();
    return !group || group->EffectiveInteractable();
}

}  // namespace Engine
