/*
 * Finds the camera's post-processing behaviour at creation and gives subclasses guarded access to
 * its profile. Profile is the quiet lookup behind the vignette writers, while ProfileOrDisable
 * serves activation, where a missing profile ends the component's run. A subclass that overrides
 * OnCreate has to call this one before using the profile, since both lookups rest on PBehavior.
 */
#include "common/ScreenEffectController.h"

#include "common/MainCamera.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Common {

void ScreenEffectController::OnCreate() {
    // A level scene comes up while the loading scene's camera is still the main one: the behaviour
    // its scene gave it is the one to keep.
    if (PBehavior) return;
    Engine::Camera* camera = FindMainCamera(GetWorld());
    PBehavior.Reset(camera ? camera->GetComponent<Engine::PostProcessingBehaviour>() : nullptr);
}

Engine::PostProcessingProfile* ScreenEffectController::Profile() const {
    // Read anew on each call, so a profile exchanged on the behaviour is picked up.
    const Engine::PostProcessingBehaviour* behaviour = PBehavior.Get();
    return behaviour ? behaviour->profile.get() : nullptr;
}

Engine::PostProcessingProfile* ScreenEffectController::ProfileOrDisable() {
    Engine::PostProcessingProfile* profile = Profile();
    if (profile) return profile;
    // The flag outlives the activation: enabling again without a profile disables again but logs
    // no second warning.
    if (!reportedMissing) {
        reportedMissing = true;
        Engine::Log::WarningFormat("{0} on {1} found no screen-effect profile on the main camera; it switches itself off",
                                   TypeName(), Name());
    }
    SetEnabled(false);
    return nullptr;
}

void ScreenEffectController::WriteVignette(const Engine::Color& color, float intensity, float smoothness,
                                           float roundness) const {
    Engine::PostProcessingProfile* profile = Profile();
    if (!profile) return;
    // Copied, changed and written back whole; starting from a fresh record would lose settings not
    // passed in, such as mode and opacity.
    Engine::VignetteModel::Settings settings = profile->vignette.GetSettings();
    settings.color = color;
    settings.intensity = intensity;
    settings.smoothness = smoothness;
    settings.roundness = roundness;
    profile->vignette.SetSettings(settings);
}

void ScreenEffectController::SwitchVignetteOff() const {
    if (Engine::PostProcessingProfile* profile = Profile()) profile->vignette.enabled = false;
}

}  // namespace Common
