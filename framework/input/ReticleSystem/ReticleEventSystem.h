#pragma once
// The event system the reticles run on: inside the content editor it never loses focus, so the
// reticles keep working while the editor window is in the background.
#include "engine/ui/EventSystem.h"

namespace QuorvexVR::Application::Input::ReticleSystem {

class ReticleEventSystem : public Engine::EventSystem {
public:
    void OnAppFocus(bool hasFocus) override;
};

}  // namespace QuorvexVR::Application::Input::ReticleSystem
