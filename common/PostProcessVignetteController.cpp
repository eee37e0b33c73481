/*
 * Writes the vignette's look once per activation, so a field changed while enabled shows at the
 * next activation.
 */
#include "common/PostProcessVignetteController.h"

#include "engine/core/GameObject.h"

namespace Common {

void PostProcessVignetteController::OnActivate() {
    Engine::PostProcessingProfile* profile = ProfileOrDisable();
    if (!profile) return;
    profile->vignette.enabled = true;
    WriteVignette(color, intensity, smoothness, roundness);
}

}  // namespace Common
