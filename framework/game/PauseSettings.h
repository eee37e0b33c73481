#pragma once
// The pause-menu settings of one level, held by its game manager. Only the switch the loading flow
// reads is here; the per-mode placements come with the pause menu.
namespace QuorvexVR::Application::UI::Pausing {

struct Settings {
    bool AllowPauseMenu = true;
};

}  // namespace QuorvexVR::Application::UI::Pausing
