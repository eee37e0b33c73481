#pragma once
// A console button selected by gaze or pointer dwell. While a reticle rests on it the background
// fills, the button slides, grows and turns toward the viewer, the content grows and the border blends
// from its slow pulse into the highlight colour; leaving runs all of it back. The click itself comes
// from the reticle's dwell (the fill is feedback only). A button can be greyed out (no longer hit by
// the reticles) and can blink its fill while a button set shows or hides it; while it blinks it takes
// no pointer input.
//
// The background is the graphic the reticles hit; border and content are optional. Routines run on
// the timeline of the button's own object when it has one, else on the engine's frame time.
#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/timecontrol/Timeline.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/IPointerEnterHandler.h"
#include "engine/ui/IPointerExitHandler.h"
#include "engine/ui/Image.h"
#include "framework/input/ReticleSystem/ICustomDwellTime.h"

namespace Varnhold::UI {

class UIOrviconButton : public Engine::Component,
                        public Engine::IPointerEnterHandler,
                        public Engine::IPointerExitHandler,
                        public Engine::IPointerClickHandler,
                        public QuorvexVR::Application::Input::ReticleSystem::ICustomDwellTime {
public:
    UIOrviconButton() = default;
    // Buttons are built by the scene and never copied: their routine handles are their own.
    UIOrviconButton(const UIOrviconButton&) = delete;

    bool showButtonOnSceneStart = false;
    float customDwellTime = 1.0f;
    float highlightSpeedMult = 1.0f;
    Engine::Handle<Engine::Image> border;
    Engine::Handle<Engine::Image> background;
    Engine::Handle<Engine::Image> content;
    Engine::Vector3 highlightOffset{0.0f, 0.0f, 0.0f};
    Engine::Vector3 highlightScaleMult{1.0f, 1.0f, 1.0f};
    Engine::Vector3 originalPosition{0.0f};
    Engine::Vector3 originalScale{1.0f};
    Engine::Quaternion originalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    Engine::RoutineHandle currentDwellProcess;
    Engine::RoutineHandle currentDecayProcess;
    Engine::RoutineHandle currentFlashProcess;
    float dwellTimer = 0.0f;
    float highlightContentScaleMult = 0.0f;
    Engine::Vector3 originalContentScale{1.0f};
    Engine::Color highlightColor{1, 1, 1, 1};
    float highlightLerp = 0.0f;
    Engine::Color pulseColor{1, 1, 1, 1};
    Engine::Color pulseColorCached;
    Engine::Color originalColorCached;
    Engine::Color contentColorCached;
    Engine::Color originalColor;
    bool isRaycastTarget = false;
    bool orientTowardsCameraHalfwayPoint = true;
    float pulseSpeed = 1.0f;
    float pulseOffset = 0.0f;
    float pulseInterval = 1.0f;
    bool setInactive = false;
    Engine::BindableEvent<> onClickAction;
    Engine::BindableEvent<> onPointerEnterAction;
    Engine::BindableEvent<> onPointerExitAction;
    bool showOrHideTarget = false;
    Engine::Handle<Engine::Timeline> timeline;

    static inline const Engine::Color InactiveBorderColor{1.0f, 0.0f, 0.0f, 0.1f};
    static inline const Engine::Color InactiveContentColor{1.0f, 0.0f, 0.0f, 0.15f};

    void OnPointerEnter(Engine::PointerEventData& eventData) override;
    void OnPointerExit(Engine::PointerEventData& eventData) override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;
    float CustomDwellTime() const override { return customDwellTime; }

    void show();
    void hide();
    void UpdateActive();
    void ToggleActive();
    void StartDwell();
    void StartDecay();
    void resetValues();
    void StartFlash(float flashTime, float frequency, bool showOrHide);
    bool IsFlashing() const { return currentFlashProcess.IsRunning(); }

    Engine::Routine ProcessDwell(float dwellTime);
    Engine::Routine ProcessDecay(float dwellTime);
    Engine::Routine ProcessFlash(float duration, float frequency);

    void OnCreate() override;
    void LateTick() override;

private:
    float FrameDelta() const;
    // The highlight, position, scale, rotation, content scale and fill for a fill progress.
    void ApplyLook(float value);
    void SetPartsActive(bool value);
};

}  // namespace Varnhold::UI
