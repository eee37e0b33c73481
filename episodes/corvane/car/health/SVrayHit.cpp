/*
 * Turns a hit report, made directly or by name through CallNamedWith, into lost health and, where
 * due, a gun kill.
 */
#include "episodes/corvane/car/health/SVrayHit.h"

#include "episodes/corvane/CorvaneGameManager.h"
#include "framework/blocks/ObjectHealth.h"

namespace Corvane::Car::Health {

void SVrayHit::OnBegin() {
    objectHealth = Engine::Handle<QuorvexVR::Application::Game::ObjectHealth>(
        GetComponent<QuorvexVR::Application::Game::ObjectHealth>());
}

void SVrayHit::HitRegister(bool gotHit) {
    auto* health = objectHealth.Get();
    if (!gotHit || !health) return;
    // From 7 health a hit leaves 0 and counts as a kill; from 8 it leaves 1 and does not.
    if (health->Health() - DamagePerHit <= 0)
        if (CorvaneGameManager* manager = corvaneGameManager.Get()) manager->IncrementGunKills();
    health->SetHealth(health->Health() - DamagePerHit);
}

bool SVrayHit::CallNamedWith(std::string_view name, const Engine::NamedCallArguments& arguments) {
    // Names other than this one are left to the base class.
    if (name != "HitRegister") return Component::CallNamedWith(name, arguments);
    HitRegister(arguments.boolParameter);
    return true;
}

}  // namespace Corvane::Car::Health
