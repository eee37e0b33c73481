#include "framework/blocks/ObjectHealth.h"

#include "engine/core/GameObject.h"

namespace QuorvexVR::Application::Game {

void ObjectHealth::SetHealth(std::int32_t value) {
    activeHealth = value;
    if (value <= 0) {
        onDeath.Invoke(GetGameObject());
        activeHealth = totalHealth;
        return;
    }
    // Any value above 0 counts as damage received, a rise included.
    onDamageReceived.Invoke(GetGameObject());
    if (activeHealth < lowHealth && !lowHealhCalled) {
        lowHealhCalled = true;
        onLowHealth.Invoke(GetGameObject());
    }
}

}  // namespace QuorvexVR::Application::Game
