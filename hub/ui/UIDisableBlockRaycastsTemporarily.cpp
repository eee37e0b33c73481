/*
 * Runs the wait as a routine that counts the duration down by the timeline's own delta, so a
 * timeline standing still holds the wait.
 */
#include "hub/ui/UIDisableBlockRaycastsTemporarily.h"

namespace Varnhold::UI {

void UIDisableBlockRaycastsTemporarily::disableBlockRaycastsTemporarily(float duration) {
    if (!timeline || !canvasGroup) return;
    disableBlockRaycasts = StartRoutine(processDisableBlockRaycasts(duration));
}

Engine::Routine UIDisableBlockRaycastsTemporarily::processDisableBlockRaycasts(float duration) {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->blocksRaycasts = false;
    while (duration > 0.0f) {
        const Engine::Timeline* clock = timeline.Get();
        // If the timeline goes away the wait ends early, and the group still blocks rays again
        // below.
        if (!clock) break;
        duration -= static_cast<float>(clock->DeltaTime());
        co_await Engine::NextFrame{};
    }
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->blocksRaycasts = true;
    disableBlockRaycasts = {};
}

}  // namespace Varnhold::UI
