#pragma once
// The radial health gauge: shows the player's hit points on a slider from sliderValueMin (none) to
// sliderValueMax (100 or more), and turns its fill to the low-health colour when told.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

namespace Halvek {
class HalvekPlayer;
}

namespace Halvek::UI {

class DamageUIRadial : public Engine::Component {
public:
    // The hit points the gauge shows in full; fixed, whatever the player's maximum.
    static constexpr float FullHitPoints = 100.0f;

    Engine::Ref<Halvek::HalvekPlayer> HalvekPlayer;
    Engine::Color MaxHealthUIColor = Engine::Color::White();
    float sliderValueMax = 0.9f;
    Engine::Color LowHealthUIColor = Engine::Color::White();
    float sliderValueMin = 0.43f;
    Engine::Ref<Engine::Slider> HealthUISlider;
    Engine::Ref<Engine::Image> sliderUIFill;
    int currentHealth = 0;
    float healthConversion = 0.0f;

    void OnBegin() override;
    // Scene-bound to the player's damage events.
    void UpdateDamageUI();
    void DamageUILowHealth();
};

}  // namespace Halvek::UI
