#pragma once
// Integer health with death, damage and low-health events, each raised with the health's own object.
// Callers subtract damage themselves and write the result through SetHealth. At 0 or below the object
// dies and starts a fresh life at full health; the low-health event comes at most once in the
// component's lifetime.
#include <cstdint>

#include "engine/core/Component.h"
#include "framework/blocks/ObjectEvent.h"

namespace QuorvexVR::Application::Game {

class ObjectHealth : public Engine::Component {
public:
    ObjectHealth() = default;

    // Scene bindings and settings.
    ObjectEvent onDeath;
    ObjectEvent onDamageReceived;
    ObjectEvent onLowHealth;
    std::int32_t totalHealth = 100;
    std::int32_t lowHealth = 20;

    // Until it is created (and its life begins) it has its whole health.
    std::int32_t Health() const { return IsCreated() ? static_cast<std::int32_t>(activeHealth) : totalHealth; }
    void SetHealth(std::int32_t value);
    std::int32_t TotalHealth() const { return totalHealth; }
    ObjectEvent& Death() { return onDeath; }
    ObjectEvent& DamageReceived() { return onDamageReceived; }

    void OnCreate() override { activeHealth = totalHealth; }

private:
    Engine::RunState<std::int32_t> activeHealth{100};  // its life, from OnCreate on
    Engine::RunState<bool> lowHealhCalled;
};

}  // namespace QuorvexVR::Application::Game
