/*
 * Shows health as a fill and a colour. Each update reads the health, sets the fill and restarts a
 * single colour routine, which either fades back to the normal colour or, once the low-health flag
 * is set, keeps blinking.
 */
#include "episodes/corvane/ui/DamageUISlider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/timecontrol/Timeline.h"
#include "engine/ui/Image.h"
#include "framework/blocks/ObjectHealth.h"

namespace Corvane::UI {

void DamageUISlider::OnCreate() {
    timeline = Engine::Handle<Engine::Timeline>(GetGameObject().Root().GetComponent<Engine::Timeline>());
}

void DamageUISlider::OnBegin() {
    ReadHealth();
    Colour(MaxHealthUIColor);
    UpdateDamageUI();
}

void DamageUISlider::ReadHealth() {
    if (const auto* health = ObjectHealth.Get()) currentHealth = health->Health();
}

void DamageUISlider::Colour(const Engine::Color& color) {
    if (Engine::Image* fill = HealthGaugeFill.Get()) fill->color = color;
}

void DamageUISlider::UpdateDamageUI() {
    ReadHealth();
    // A health of 250 out of 1000 fills a quarter of the gauge.
    if (Engine::Image* fill = HealthGaugeFill.Get()) fill->SetFillAmount(static_cast<float>(currentHealth) / FullGauge);
    // The old flash has to stop first, or two routines would write the same colour in turn.
    StopRoutine(colorFlash);
    colorFlash = StartRoutine(ColorFlash(hitflashDuration));
}

// Starts no routine: a running flash sees the flag on its next pass, otherwise the colour stays
// steady until the next UpdateDamageUI.
void DamageUISlider::DamageUILowHealth() {
    Colour(LowHealthUIColor);
    lowOnHealth = true;
}

Engine::Routine DamageUISlider::ColorFlash(float duration) {
    float remaining = duration;
    while (remaining > 0.0f) {
        const Engine::Timeline* clock = timeline.Get();
        // This branch leaves `remaining` alone, so the blinking lasts until UpdateDamageUI
        // replaces the routine.
        if (lowOnHealth) {
            const double now = clock ? clock->Time() : static_cast<double>(Engine::Time::Now());
            // The phase climbs from 0 to 1 and drops back: at speed 2 and time 3.25, 6.5 leaves
            // 0.5, halfway to black.
            const float phase = static_cast<float>(std::fmod(now * static_cast<double>(lowOnHealthBlinkSpeed), 1.0));
            Colour(Engine::Color::Lerp(LowHealthUIColor, Engine::Color{0.0f, 0.0f, 0.0f, 1.0f}, phase));
        } else {
            remaining -= clock ? static_cast<float>(clock->DeltaTime()) : Engine::Time::DeltaTime();
            // With a duration of 0.5, 0.375 remaining gives 0.75, still mostly the low-health
            // colour. A zero duration skips the loop, so it never divides here.
            Colour(Engine::Color::Lerp(MaxHealthUIColor, LowHealthUIColor, remaining / duration));
        }
        co_await Engine::NextFrame{};
    }
    colorFlash = {};
}

bool DamageUISlider::CallNamed(std::string_view name) {
    if (name == "UpdateDamageUI") UpdateDamageUI();
    else if (name == "DamageUILowHealth") DamageUILowHealth();
    else return Component::CallNamed(name);
    return true;
}

}  // namespace Corvane::UI
