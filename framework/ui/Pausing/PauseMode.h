#pragma once

namespace QuorvexVR::Application::UI::Pausing {

// The pause menu's faces: the floating pause button, the button while a reticle hovers it, the menu.
enum class PauseMode { Button = 0, ButtonHover = 1, Menu = 2 };

}  // namespace QuorvexVR::Application::UI::Pausing
