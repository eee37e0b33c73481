/*
 * Writes three focus values into the profile at activation; deactivation clears the switch and
 * leaves those values there.
 */
#include "common/PostProcessDepthFieldController.h"

#include "engine/core/GameObject.h"

namespace Common {

void PostProcessDepthFieldController::OnActivate() {
    Engine::PostProcessingProfile* profile = ProfileOrDisable();
    if (!profile) return;
    profile->depthOfField.enabled = true;
    // Starting from the profile's current settings keeps the fields that are not assigned below.
    Engine::DepthOfFieldModel::Settings settings = profile->depthOfField.GetSettings();
    settings.focusDistance = focusDistance;
    settings.aperture = aperture;
    settings.focalLength = focalLength;
    profile->depthOfField.SetSettings(settings);
}

void PostProcessDepthFieldController::OnDeactivate() {
    // Uses the quiet lookup, so ending without a profile neither logs nor disables again.
    if (Engine::PostProcessingProfile* profile = Profile()) profile->depthOfField.enabled = false;
}

}  // namespace Common
