#include "framework/common/FullScreenFader.h"

#include <utility>

#include "engine/core/Time.h"

namespace QuorvexVR::Common {

void FullScreenFader::FadeIn(std::function<void()> onComplete) { StartFade(false, std::move(onComplete)); }

void FullScreenFader::FadeOut(std::function<void()> onComplete) { StartFade(true, std::move(onComplete)); }

void FullScreenFader::OnCreate() {
    if (fadeInOnAwake) {
        StartFade(false, nullptr);
    } else if (startFaded) {
        fadeColor.a = 1.0f;
        fading = true;
    }
}

// Two fades on one overlay would fight over its alpha, and the first to end would report the other's
// completion early: the newer fade wins.
void FullScreenFader::StartFade(bool fadeOut, std::function<void()> onComplete) {
    StopRoutine(fade);
    onFadeComplete = std::move(onComplete);
    fade = StartRoutine(FadeRoutine(fadeOut));
}

Engine::Routine FullScreenFader::FadeRoutine(bool fadeOut) {
    fading = true;
    const float final = fadeOut ? 1.0f : 0.0f;
    for (float t = 0.0f; t < fadeDuration; t += Engine::Time::DeltaTime()) {
        fadeColor.a = Engine::Mathf::Lerp(1.0f - final, final, t / fadeDuration);
        co_await Engine::EndOfFrame{};
    }
    fadeColor.a = final;
    if (!fadeOut) fading = false;
    // Cleared before the call, so a callback that chains another fade keeps that fade's callback.
    std::function<void()> callback = std::move(onFadeComplete);
    onFadeComplete = nullptr;
    if (callback) callback();
}

void FullScreenFader::OnCameraRendered(Engine::Camera&) {
    if (!fading) return;
    lastDrawnColor = fadeColor;
    ++drawnOverlays;
}

}  // namespace QuorvexVR::Common
