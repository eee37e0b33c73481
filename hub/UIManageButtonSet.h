#pragma once
// A screen of console buttons (the start-up screen, the home screen) shown or hidden together after a
// delay, each button blinking on its own timing. At most one show and one hide wait at a time; a set
// whose object is inactive or whose component is disabled ignores both requests.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "hub/ui/UIOrviconButton.h"

class UIManageButtonSet : public Engine::Component {
public:
    struct buttonTiming {
        Engine::Handle<Varnhold::UI::UIOrviconButton> button;
        float flashDuration = 0.5f;
        float flashFrequency = 8.0f;  // toggles per second
    };

    UIManageButtonSet() = default;
    UIManageButtonSet(const UIManageButtonSet&) = delete;

    std::vector<buttonTiming> buttonSet;
    Engine::RoutineHandle currentShowDelayProcess;
    Engine::RoutineHandle currentHideDelayProcess;

    void showButtons(float delay);
    void hideButtons(float delay);
    void SetRaycastTargets(bool value);
    Engine::Routine toggleButtonSetWithDelay(bool showOrHide, float delayTime);

};
