/*
 * A single routine writes the arrow's alpha through its three phases: fade-in, pulse and fade-out.
 * Activation starts it and deactivation stops it, while SetStartFade only sets a flag that the
 * routine reads once a frame.
 */
#include "episodes/kestamir/WrongWayArrowBehavior.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/timecontrol/Timeline.h"
#include "engine/ui/Image.h"

namespace Kestamir {

void WrongWayArrowBehavior::OnCreate() {
    timeline = GetComponentInParent<Engine::Timeline>(true);
    arrowColor = GetComponent<Engine::Image>();
    if (const Engine::Image* image = arrowColor.Get()) fadeColor = image->color;
}

void WrongWayArrowBehavior::OnActivate() {
    // Cleared before the routine starts: a flag set while the arrow was hidden would skip both the
    // fade-in and the pulse.
    isFading = false;
    if (!pulseArrow.IsRunning()) pulseArrow = StartRoutine(PulseArrow());
}

void WrongWayArrowBehavior::OnDeactivate() {
    StopRoutine(pulseArrow);
    pulseArrow = {};
}

void WrongWayArrowBehavior::Write(float alpha) {
    fadeColor.a = alpha;
    if (Engine::Image* image = arrowColor.Get()) image->color = fadeColor;
}

Engine::Routine WrongWayArrowBehavior::PulseArrow() {
    auto delta = [this] {
        const Engine::Timeline* line = timeline.Get();
        return line ? static_cast<float>(line->DeltaTime()) : 0.0f;
    };
    float elapsed = 0.0f;
    // A fadeTime of 0 never enters the loop, so nothing is divided by it. A frame without timeline
    // time ends the fade-in and goes on to the pulse.
    while (elapsed < fadeTime && !isFading && delta() != 0.0f) {
        elapsed += delta();
        Write(Engine::Mathf::Clamp01(elapsed / fadeTime));
        co_await Engine::EndOfFrame{};
    }
    while (!isFading) {
        const Engine::Timeline* line = timeline.Get();
        const float time = line ? static_cast<float>(line->Time()) : 0.0f;
        // Swings between 1.0 and 0.2: a sine of 0.5 or -0.5 gives 1 - 0.8 * 0.5 = 0.6.
        Write(1.0f + (0.2f - 1.0f) * std::fabs(std::sin(time * pulseFrequency)));
        co_await Engine::EndOfFrame{};
    }
    elapsed = 0.0f;
    while (elapsed < fadeTime && delta() != 0.0f) {
        elapsed += delta();
        Write(Engine::Mathf::Clamp01(1.0f - elapsed / fadeTime));
        co_await Engine::EndOfFrame{};
    }
    pulseArrow = {};
    GetGameObject().SetActive(false);
}

}  // namespace Kestamir
