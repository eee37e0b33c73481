/*
 * Swaps a Vive ending for the Rift one, then localises.
 */
#include "framework/scenes/DoLocalizeOculusRift.h"

namespace QuorvexVR::Application::Scenes::LocalizationSetup {

void DoLocalizeOculusRift::Apply(Engine::Localize& localize) {
    // Done first so the base call localises the new term.
    TestForTargetHeadsetLocalization(localize, HtcVive, HtcViveLength, Oculus);
    DoLocalize::Apply(localize);
}

}  // namespace QuorvexVR::Application::Scenes::LocalizationSetup
