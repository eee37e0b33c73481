#pragma once
// The pause settings of one level, held by its game manager: whether the pause menu is allowed, and
// the placements of its three faces.
#include "framework/ui/Pausing/ModeSettings.h"

namespace QuorvexVR::Application::UI::Pausing {

struct Settings {
    static ModeSettings DefaultButton() { return ModeSettings(); }
    static ModeSettings DefaultButtonHover() { return ModeSettings(0.0f, 100.0f, 0.0f, 0.0f); }
    static ModeSettings DefaultMenu() { return ModeSettings(24.0f, 100.0f, 2.0f, 100.0f); }

    bool AllowPauseMenu = true;
    ModeSettings buttonSettings = DefaultButton();
    ModeSettings buttonHoverSettings = DefaultButtonHover();
    ModeSettings menuSettings = DefaultMenu();

    const ModeSettings& ButtonSettings() const { return buttonSettings; }
    const ModeSettings& ButtonHoverSettings() const { return buttonHoverSettings; }
    const ModeSettings& MenuSettings() const { return menuSettings; }
};

}  // namespace QuorvexVR::Application::UI::Pausing
