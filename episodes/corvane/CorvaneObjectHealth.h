#pragma once
// Health of the car level's scene objects damaged by scene events (HealthReduce takes 7, CannonHit
// 7000). Setting the health to 0 or below is a death and refills it; a health left at or below 0 by
// the two reductions raises the death event every frame while it stays there, so a health reaching
// exactly 0 dies too.
#include <cstdint>

#include "engine/core/Component.h"
#include "framework/blocks/ObjectEvent.h"

namespace QuorvexVR::Application::Game {

class CorvaneObjectHealth : public Engine::Component {
public:
    CorvaneObjectHealth() = default;

    ObjectEvent onDeath;
    ObjectEvent onDamageReceived;
    ObjectEvent onLowHealth;
    std::int32_t totalHealth = 100;
    std::int32_t lowHealth = 20;

    ObjectEvent& Death() { return onDeath; }
    ObjectEvent& DamageReceived() { return onDamageReceived; }
    std::int32_t Health() const { return activeHealth; }
    void SetHealth(std::int32_t value);
    std::int32_t TotalHealth() const { return totalHealth; }

    void HealthReduce();
    void CannonHit();

    void OnCreate() override { activeHealth = totalHealth; }
    void Tick() override;
    bool CallNamed(std::string_view name) override;

private:
    Engine::RunState<std::int32_t> activeHealth{100};
};

}  // namespace QuorvexVR::Application::Game
