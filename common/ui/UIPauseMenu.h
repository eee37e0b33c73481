#pragma once
// The game's pause menu: the animated pause menu whose placement follows its state. Open, it sits
// as the menu; closed, as the floating pause button; while the reticle rests on the pause button it
// holds still (the hover placement) so the player can dwell on it.
#include "framework/ui/Pausing/AnimatedPauseMenu.h"

namespace Common::UI {

class UIPauseMenu : public QuorvexVR::Application::UI::Pausing::AnimatedPauseMenu {
public:
    void SetOpen(bool value) override;
    void OnCreate() override;

    void SwitchToMenuMode();
    void NormalMode();
    void Freeze();

    bool CallNamed(std::string_view name) override;
};

}  // namespace Common::UI
