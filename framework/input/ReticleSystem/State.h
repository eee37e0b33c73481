#pragma once
#include <cstdint>

namespace QuorvexVR::Application::Input::ReticleSystem {

// A reticle's state: idle, or dwelling on a target that handles user-interface events.
enum class State : std::int32_t {
    UnInitialized = -1,
    Idle = 0,
    Dwell = 1,
};

}  // namespace QuorvexVR::Application::Input::ReticleSystem
