/*
 * Swaps a Gear VR ending for the Daydream one, then localises.
 */
#include "framework/scenes/DoLocalizeGoogleDaydream.h"

namespace QuorvexVR::Application::Scenes::LocalizationSetup {

void DoLocalizeGoogleDaydream::Apply(Engine::Localize& localize) {
    // Must precede the base call, which localises with the current term.
    TestForTargetHeadsetLocalization(localize, SamsungGearVr, SamsungGearVrLength, GoogleDaydream);
    DoLocalize::Apply(localize);
}

}  // namespace QuorvexVR::Application::Scenes::LocalizationSetup
