#pragma once
// The user-interface input module that steps every registered reticle. The application object finds
// it below itself at start-up; the reticles and their stepping are built with the reticle system.
#include "engine/core/Component.h"

namespace QuorvexVR::Application::Input::ReticleSystem {

class ReticleInputModule : public Engine::Component {};

}  // namespace QuorvexVR::Application::Input::ReticleSystem
