#pragma once
// The player car's health gauge on the HUD: its fill follows the health (out of 1000), each hit
// pulses its colour from the low-health colour back to the normal one, and once the health is low
// it blinks towards black until the next hit, in step with the timeline.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace Engine {
class Image;
class Timeline;
}  // namespace Engine

namespace QuorvexVR::Application::Game {
class ObjectHealth;
}

namespace Corvane::UI {

class DamageUISlider : public Engine::Component {
public:
    // The health that fills the gauge.
    static constexpr float FullGauge = 1000.0f;

    DamageUISlider() = default;

    // Editor-set.
    Engine::Ref<QuorvexVR::Application::Game::ObjectHealth> ObjectHealth;
    Engine::Color MaxHealthUIColor{1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Color LowHealthUIColor{1.0f, 0.0f, 0.0f, 1.0f};
    Engine::Ref<Engine::Image> HealthGaugeFrame;
    Engine::Ref<Engine::Image> HealthGaugeFill;
    float hitflashDuration = 0.5f;
    float lowOnHealthBlinkSpeed = 1.0f;

    bool LowOnHealth() const { return lowOnHealth; }
    int CurrentHealth() const { return currentHealth; }
    bool Flashing() const { return colorFlash.IsRunning(); }

    void OnCreate() override;
    void OnBegin() override;
    void UpdateDamageUI();
    void DamageUILowHealth();
    bool CallNamed(std::string_view name) override;

private:
    void ReadHealth();
    void Colour(const Engine::Color& color);
    Engine::Routine ColorFlash(float duration);

    Engine::RunState<bool> lowOnHealth;
    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;
    Engine::RoutineHandle colorFlash;
    Engine::RunState<int> currentHealth{0};
};

}  // namespace Corvane::UI
