/*
 * Switches the landing markers on a change of state; starting from Total lets OnCreate's Invalid
 * through, which hides both.
 */
#include "framework/input/Teleport/Reticle.h"

namespace QuorvexVR::Application::Input::Teleport {

void Reticle::SetState(ReticleState value) {
    if (value == state) return;
    state = value;
    if (auto* good = reticleMarkers[0].Get()) good->SetActive(state == ReticleState::Good);
    if (auto* bad = reticleMarkers[1].Get()) bad->SetActive(state == ReticleState::Bad);
}

}  // namespace QuorvexVR::Application::Input::Teleport
