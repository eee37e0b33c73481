/*
 * A single timer between 0 and 1 drives the button's highlight: pointer enter starts a routine
 * that raises it, pointer exit one that lowers it, and StepHighlight turns it into position and
 * scale each frame. OnBegin has to record the resting pose first, because every placement is
 * computed from that pose and not from the current one.
 */
#include "common/temp/UIPauseButton.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Temp {

void UIPauseButton::OnBegin() {
    originalPosition = GetTransform().LocalPosition();
    originalScale = GetTransform().LocalScale();
}

void UIPauseButton::OnSelect(Engine::BaseEventData&) {}

void UIPauseButton::OnPointerEnter(Engine::PointerEventData&) {
    onPointerEnterAction.Invoke();
    StartDwell();
}

void UIPauseButton::OnPointerClick(Engine::PointerEventData&) { onClickAction.Invoke(); }

void UIPauseButton::OnPointerExit(Engine::PointerEventData&) {
    onPointerExitAction.Invoke();
    StartDecay();
}

void UIPauseButton::StartDwell() {
    // Stopping the opposite routine first keeps the two from pulling dwellTimer both ways in the
    // same frame. The timer itself is left alone, so the rise continues from its present value.
    currentDecayProcess.Stop();
    currentDecayProcess = {};
    currentDwellProcess = StartRoutine(Dwell(customDwellTime));
}

void UIPauseButton::StartDecay() {
    currentDwellProcess.Stop();
    currentDwellProcess = {};
    currentDecayProcess = StartRoutine(Decay(customDwellTime));
}

// Writes the resting pose directly, because with no routine running no StepHighlight would follow
// to place the button.
void UIPauseButton::reset() {
    GetTransform().SetLocalPosition(originalPosition);
    GetTransform().SetLocalScale(originalScale);
    dwellTimer = 0.0f;
}

void UIPauseButton::StepHighlight(float direction, float seconds) {
    // A dwell time of zero or less reaches the end at once instead of dividing by it.
    const float step = seconds > 0.0f ? Engine::Time::DeltaTime() / seconds : 1.0f;
    dwellTimer = Engine::Mathf::Clamp01(dwellTimer + direction * step);
    // With highlightSpeedMult 2, a timer of 0.25 gives 0.5, halfway along the curve, and the
    // highlight is complete from timer 0.5 on while the timer still climbs to 1.
    const float h = Engine::Mathf::SmoothStep(0.0f, 1.0f, Engine::Mathf::Clamp01(dwellTimer * highlightSpeedMult));
    GetTransform().SetLocalPosition(Engine::Vector::Lerp(originalPosition, originalPosition + highlightOffset, h));
    GetTransform().SetLocalScale(Engine::Vector::Lerp(originalScale, Engine::Vector::Scale(originalScale, highlightScaleMult), h));
}

Engine::Routine UIPauseButton::Dwell(float seconds) {
    while (dwellTimer < 1.0f) {
        StepHighlight(1.0f, seconds);
        co_await Engine::NextFrame{};
    }
    currentDwellProcess = {};
}

Engine::Routine UIPauseButton::Decay(float seconds) {
    while (dwellTimer > 0.0f) {
        StepHighlight(-1.0f, seconds);
        co_await Engine::NextFrame{};
    }
    currentDecayProcess = {};
}

bool UIPauseButton::CallNamed(std::string_view name) {
    if (name == "reset") {
        reset();
        return true;
    }
    return Component::CallNamed(name);
}

}  // namespace Temp
