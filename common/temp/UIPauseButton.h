#pragma once
// A dwell button that grows and moves while a reticle rests on it: its highlight rises from 0 to 1
// over the same time the reticle dwells (CustomDwellTime), towards highlightOffset and
// highlightScaleMult, and sinks back at the same pace once the reticle leaves, from wherever it
// stood. Its scene-bound event lists tell of clicks, entering and leaving.
#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/ISelectHandler.h"
#include "framework/input/ReticleSystem/ICustomDwellTime.h"

namespace Temp {

class UIPauseButton : public Engine::Component,
                      public Engine::IPointerClickHandler,
                      public Engine::IPointerEnterHandler,
                      public Engine::IPointerExitHandler,
                      public Engine::ISelectHandler,
                      public QuorvexVR::Application::Input::ReticleSystem::ICustomDwellTime {
public:
    UIPauseButton() = default;

    float customDwellTime = 1.0f;
    float highlightSpeedMult = 1.0f;
    Engine::Vector3 highlightOffset{0.0f};
    Engine::Vector3 highlightScaleMult{1.0f, 1.0f, 1.0f};
    Engine::BindableEvent<> onClickAction;
    Engine::BindableEvent<> onPointerEnterAction;
    Engine::BindableEvent<> onPointerExitAction;

    void OnBegin() override;
    void OnSelect(Engine::BaseEventData& eventData) override;
    void OnPointerEnter(Engine::PointerEventData& eventData) override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;
    float CustomDwellTime() const override { return customDwellTime; }
    void OnPointerExit(Engine::PointerEventData& eventData) override;

    void StartDwell();
    void StartDecay();
    void reset();

    float DwellTimer() const { return dwellTimer; }
    bool Dwelling() const { return currentDwellProcess.IsRunning(); }
    bool Decaying() const { return currentDecayProcess.IsRunning(); }

    bool CallNamed(std::string_view name) override;

private:
    // Moves the timer one frame towards `direction` (+1 up, -1 down) and places the button.
    void StepHighlight(float direction, float seconds);
    Engine::Routine Dwell(float seconds);
    Engine::Routine Decay(float seconds);

    Engine::RunState<Engine::Vector3> originalPosition{0.0f};
    Engine::RunState<Engine::Vector3> originalScale{1.0f, 1.0f, 1.0f};
    Engine::RoutineHandle currentDwellProcess;
    Engine::RoutineHandle currentDecayProcess;
    Engine::RunState<float> dwellTimer;
};

}  // namespace Temp
