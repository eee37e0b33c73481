/*
 * Finds the slider's fill image, registers the gauge with the player and maps hit points onto the
 * slider's range. UpdateDamageUI does the mapping, once at start and then on request.
 */
#include "episodes/halvek/ui/DamageUIRadial.h"

#include "engine/core/GameObject.h"
#include "episodes/halvek/HalvekPlayer.h"

namespace Halvek::UI {

void DamageUIRadial::OnBegin() {
    if (Engine::Slider* slider = HealthUISlider.Get()) {
        Engine::GameObject* fill = slider->fillRect.Get();
        sliderUIFill.Reset(fill ? fill->GetComponent<Engine::Image>() : nullptr);
    }
    if (Engine::Image* fill = sliderUIFill.Get()) fill->color = MaxHealthUIColor;
    HalvekPlayer.Reset(Halvek::HalvekPlayer::Instance());
    if (Halvek::HalvekPlayer* player = HalvekPlayer.Get()) player->HalvekDamageUIRadial.Reset(this);
    UpdateDamageUI();
}

void DamageUIRadial::UpdateDamageUI() {
    // Without a player the last known value is shown again.
    if (const Halvek::HalvekPlayer* player = HalvekPlayer.Get()) currentHealth = player->CurrentHp;
    // With the default range, 50 hit points give t = 0.5 and a slider value of 0.665; 150 clamp to
    // 0.9.
    const float t = Engine::Mathf::Clamp01(static_cast<float>(currentHealth) / FullHitPoints);
    healthConversion = sliderValueMin + (sliderValueMax - sliderValueMin) * t;
    if (Engine::Slider* slider = HealthUISlider.Get()) slider->SetValue(healthConversion);
}

void DamageUIRadial::DamageUILowHealth() {
    if (Engine::Image* fill = sliderUIFill.Get()) fill->color = LowHealthUIColor;
}

}  // namespace Halvek::UI
