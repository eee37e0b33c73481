#pragma once
// The floating pause button: while a reticle rests on it, the pause menu holds its hover placement;
// when the reticle leaves, it goes back to following, unless the menu opened meanwhile.
#include "common/ui/UIPauseMenu.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"

namespace Common::UI::Pausing {

class OpenPauseButton : public Engine::Component, public Engine::IPointerEnterHandler, public Engine::IPointerExitHandler {
public:
    OpenPauseButton() = default;

    void OnCreate() override;
    void OnPointerEnter(Engine::PointerEventData& eventData) override;
    void OnPointerExit(Engine::PointerEventData& eventData) override;

    UIPauseMenu* Menu() const { return uiPauseMenu.Get(); }

private:
    Engine::RunState<Engine::Handle<UIPauseMenu>> uiPauseMenu;
};

}  // namespace Common::UI::Pausing
