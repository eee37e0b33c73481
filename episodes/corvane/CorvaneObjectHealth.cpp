/*
 * Holds a health count that changes by two routes: SetHealth settles a death within the call,
 * while the named reductions only subtract and leave the death to Tick.
 */
#include "episodes/corvane/CorvaneObjectHealth.h"

#include "engine/core/GameObject.h"

namespace QuorvexVR::Application::Game {

void CorvaneObjectHealth::SetHealth(std::int32_t value) {
    activeHealth = value;
    if (value <= 0) {
        onDeath.Invoke(GetGameObject());
        // Refilled after the event, so death listeners still read the fatal value, and Tick finds
        // a positive count afterwards when totalHealth is positive.
        activeHealth = totalHealth;
        return;
    }
    onDamageReceived.Invoke(GetGameObject());
    // Strictly below: with the default of 20, a health of 19 raises the event and 20 does not.
    if (activeHealth < lowHealth) onLowHealth.Invoke(GetGameObject());
}

void CorvaneObjectHealth::HealthReduce() {
    activeHealth = activeHealth - 7;
    onDamageReceived.Invoke(GetGameObject());
}

void CorvaneObjectHealth::CannonHit() {
    activeHealth = activeHealth - 7000;
    onDamageReceived.Invoke(GetGameObject());
}

void CorvaneObjectHealth::Tick() {
    if (activeHealth <= 0) onDeath.Invoke(GetGameObject());
}

bool CorvaneObjectHealth::CallNamed(std::string_view name) {
    if (name == "HealthReduce") HealthReduce();
    else if (name == "CannonHit") CannonHit();
    else return Component::CallNamed(name);
    return true;
}

}  // namespace QuorvexVR::Application::Game
