/*
 * Drives the button's look from one progress value, dwellTimer, which runs from 0 to 1. Pointer
 * enter and exit start routines that move it up or down, and each step passes it to ApplyLook,
 * which sets the pose and fill and leaves highlightLerp for LateTick to colour the border.
 * OnCreate has to record the rest pose and colours first, because every look is blended from them
 * and resetValues writes them back. Flashing is a third routine, and while it runs the pointer
 * handlers return early.
 */
#include "hub/ui/UIOrviconButton.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Varnhold::UI {

namespace {

Engine::Color LerpColor(const Engine::Color& a, const Engine::Color& b, float t) {
    t = Engine::Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

void SetObjectActive(const Engine::Handle<Engine::Image>& part, bool value) {
    if (Engine::Image* image = part.Get()) image->GetGameObject().SetActive(value);
}

}  // namespace

float UIOrviconButton::FrameDelta() const {
    if (const Engine::Timeline* clock = timeline.Get()) return static_cast<float>(clock->DeltaTime());
    return Engine::Time::DeltaTime();
}

void UIOrviconButton::OnCreate() {
    timeline.Reset(GetComponent<Engine::Timeline>());
    Engine::Transform& transform = GetTransform();
    // Position and scale are kept in local space but rotation in world space, matching the setters
    // that ApplyLook and resetValues use. This must come before show or hide below, since both
    // write these values back.
    originalPosition = transform.LocalPosition();
    originalScale = transform.LocalScale();
    originalRotation = transform.Rotation();
    if (Engine::Image* image = border.Get()) {
        originalColor = image->color;
        originalColorCached = image->color;
    }
    if (Engine::Image* image = background.Get()) {
        image->SetFillAmount(0.0f);
        isRaycastTarget = image->raycastTarget;
    }
    if (Engine::Image* image = content.Get()) {
        originalContentScale = image->GetTransform().LocalScale();
        contentColorCached = image->color;
    }
    if (showButtonOnSceneStart) show();
    else hide();
    // Has to precede UpdateActive, which copies the cached colour back into pulseColor and would
    // otherwise replace the configured one with a default.
    pulseColorCached = pulseColor;
    UpdateActive();
}

void UIOrviconButton::OnPointerEnter(Engine::PointerEventData&) {
    if (IsFlashing()) return;
    StartDwell();
    onPointerEnterAction.Invoke();
}

void UIOrviconButton::OnPointerExit(Engine::PointerEventData&) {
    if (IsFlashing()) return;
    StartDecay();
    onPointerExitAction.Invoke();
}

void UIOrviconButton::OnPointerClick(Engine::PointerEventData&) {
    if (IsFlashing()) return;
    onClickAction.Invoke();
}

// dwellTimer is left as it is, so coming back during a decay resumes the fill from where it stood.
void UIOrviconButton::StartDwell() {
    currentDecayProcess.Stop();
    currentDecayProcess = {};
    // A second enter without an exit between must not run two fills at once.
    currentDwellProcess.Stop();
    currentDwellProcess = StartRoutine(ProcessDwell(customDwellTime));
}

void UIOrviconButton::StartDecay() {
    currentDwellProcess.Stop();
    currentDwellProcess = {};
    currentDecayProcess.Stop();
    currentDecayProcess = StartRoutine(ProcessDecay(customDwellTime));
}

// Each frame adds its share of the dwell time: with dwellTime 2 and a frame of 0.5 the progress
// grows by 0.25, so four steps fill it. The frame after that finds it full and clears the handle.
Engine::Routine UIOrviconButton::ProcessDwell(float dwellTime) {
    for (;;) {
        if (dwellTimer >= 1.0f) {
            currentDwellProcess = {};
            co_return;
        }
        // No dwell time: full at once (a zero divisor would make the fill NaN on a zero frame).
        dwellTimer = dwellTime > 0.0f ? Engine::Mathf::Clamp01(dwellTimer + FrameDelta() / dwellTime) : 1.0f;
        ApplyLook(dwellTimer);
        co_await Engine::NextFrame{};
    }
}

Engine::Routine UIOrviconButton::ProcessDecay(float dwellTime) {
    for (;;) {
        if (!(dwellTimer > 0.0f)) {
            currentDecayProcess = {};
            co_return;
        }
        dwellTimer = dwellTime > 0.0f ? Engine::Mathf::Clamp01(dwellTimer - FrameDelta() / dwellTime) : 0.0f;
        ApplyLook(dwellTimer);
        co_await Engine::NextFrame{};
    }
}

// Three curves come from one progress. For value 0.5, s is 0.5 and the fill f is 0.25, while with
// highlightSpeedMult 2 the highlight h is already 1: the button has finished moving when a quarter
// of the background is filled. Blending starts from the stored originals, not from the current
// pose, so repeated calls do not add up.
void UIOrviconButton::ApplyLook(float value) {
    namespace M = Engine::Mathf;
    const float s = M::SmoothStep(0.0f, 1.0f, value);
    const float f = s * s;
    const float h = M::SmoothStep(0.0f, 1.0f, M::Clamp01(value * highlightSpeedMult));
    Engine::Transform& transform = GetTransform();
    transform.SetLocalPosition(Engine::Vector::Lerp(originalPosition, originalPosition + highlightOffset, h));
    transform.SetLocalScale(Engine::Vector::Lerp(originalScale, Engine::Vector::Scale(originalScale, highlightScaleMult), h));
    if (orientTowardsCameraHalfwayPoint) {
        if (Engine::Camera* camera = Engine::Camera::Main()) {
            const Engine::Transform& eye = camera->GetTransform();
            const Engine::Vector3 c = eye.Position();
            const Engine::Vector3 b = transform.Position();
            // A point on the camera's line of sight, half as far out as the button is: for a
            // button 4 units away, 2 units ahead of the camera.
            const Engine::Vector3 target = c + eye.Forward() * (0.5f * Engine::Vector::Distance(b, c));
            // A user-interface element shows its face against its forward axis, so the button turns
            // its face to the point by looking away from it.
            const Engine::Quaternion facing = Engine::Quat::LookRotation(b - target);
            transform.SetRotation(Engine::Quat::Lerp(originalRotation, facing, h));
        }
    }
    if (Engine::Image* image = content.Get())
        image->GetTransform().SetLocalScale(
            Engine::Vector::Lerp(originalContentScale, originalContentScale * highlightContentScaleMult, f));
    highlightLerp = h;
    if (Engine::Image* image = background.Get()) image->SetFillAmount(f);
}

void UIOrviconButton::LateTick() {
    Engine::Image* image = border.Get();
    if (!image) return;
    // Gives a sawtooth: p falls from 1 to 0 over the first unit, stays at 0 for the rest of
    // pulseInterval, then jumps back to 1. With an interval of 3, two thirds of the cycle show the
    // plain border colour. The highlight is blended last, so at full highlight no pulse shows.
    const float repeated = Engine::Mathf::Repeat(Engine::Time::Now() * pulseSpeed + pulseOffset, pulseInterval);
    const float p = Engine::Mathf::Clamp01(1.0f - repeated);
    image->color = LerpColor(LerpColor(originalColor, pulseColor, p), highlightColor, highlightLerp);
}

// Greying out gives the border's rest and pulse colours the same value, so LateTick's pulse blends
// between equals and stands still. Going back copies the cached values, so a colour meant to last
// must be written to the cached fields too.
void UIOrviconButton::UpdateActive() {
    Engine::Image* image = background.Get();
    if (!setInactive) {
        if (image) image->raycastTarget = isRaycastTarget;
        pulseColor = pulseColorCached;
        originalColor = originalColorCached;
        if (Engine::Image* c = content.Get()) c->color = contentColorCached;
    } else {
        if (image) image->raycastTarget = false;
        originalColor = InactiveBorderColor;
        pulseColor = InactiveBorderColor;
        if (Engine::Image* c = content.Get()) c->color = InactiveContentColor;
    }
}

void UIOrviconButton::ToggleActive() {
    setInactive = !setInactive;
    UpdateActive();
}

void UIOrviconButton::resetValues() {
    dwellTimer = 0.0f;
    if (Engine::Image* image = background.Get()) image->SetFillAmount(0.0f);
    highlightLerp = 0.0f;
    if (Engine::Image* image = border.Get()) image->color = originalColor;
    if (Engine::Image* image = content.Get()) image->GetTransform().SetLocalScale(originalContentScale);
    Engine::Transform& transform = GetTransform();
    transform.SetLocalPosition(originalPosition);
    transform.SetLocalScale(originalScale);
    // Put back only when turning is enabled, as ApplyLook leaves the rotation alone otherwise.
    if (orientTowardsCameraHalfwayPoint) transform.SetRotation(originalRotation);
}

void UIOrviconButton::SetPartsActive(bool value) {
    SetObjectActive(border, value);
    SetObjectActive(content, value);
    SetObjectActive(background, value);
}

void UIOrviconButton::show() {
    // Reset while the parts are still off, so they come up in their rest look.
    resetValues();
    SetPartsActive(true);
}

void UIOrviconButton::hide() {
    resetValues();
    SetPartsActive(false);
}

void UIOrviconButton::StartFlash(float flashTime, float frequency, bool showOrHide) {
    // Stored before the check, so a call during a flash can still change whether it ends hidden,
    // while the running flash keeps its own time and frequency.
    showOrHideTarget = showOrHide;
    if (IsFlashing()) return;
    currentFlashProcess = StartRoutine(ProcessFlash(flashTime, frequency));
}

Engine::Routine UIOrviconButton::ProcessFlash(float duration, float frequency) {
    Engine::Image* image = background.Get();
    // Remembered so that the end of the flash does not make a greyed-out background hittable.
    const bool wasRaycastTarget = image && image->raycastTarget;
    float onOffTimer = 0.0f;
    if (image) {
        image->SetFillAmount(0.0f);
        if (wasRaycastTarget) image->raycastTarget = false;
    }
    // Showing happens before the blink and hiding after it, so the parts are visible while they
    // blink either way.
    if (showOrHideTarget) show();
    while (duration > 0.0f) {
        const float dt = FrameDelta();
        duration -= dt;
        onOffTimer += dt * frequency;
        // With frequency 4 and frames of 0.1 the timer reads 0.4, 0.8, 1.2, so the fill flips on
        // every third frame; the excess is dropped.
        if (onOffTimer > 1.0f) {
            onOffTimer = 0.0f;
            if (Engine::Image* fill = background.Get()) fill->SetFillAmount(fill->FillAmount() < 1.0f ? 1.0f : 0.0f);
        }
        co_await Engine::NextFrame{};
    }
    if (Engine::Image* fill = background.Get()) fill->SetFillAmount(0.0f);
    if (!showOrHideTarget) hide();
    if (wasRaycastTarget)
        if (Engine::Image* fill = background.Get()) fill->raycastTarget = true;
    currentFlashProcess = {};
}

}  // namespace Varnhold::UI
