/*
 * Compares squared distances each tick and passes only changes of state on to the subclass's
 * ApplyToggle.
 */
#include "common/game/Proximity.h"

#include "engine/core/GameObject.h"

#include <limits>

#include "engine/core/Log.h"

namespace Common::Game {

float Proximity::SquaredDistanceFromTarget() const {
    const Engine::GameObject* target = proximityTarget.Get();
    if (!target) return std::numeric_limits<float>::infinity();
    const Engine::Transform& self = cachedTransform ? *cachedTransform : GetTransform();
    // Squares avoid a root: a distance of 5 is compared as 25.
    return Engine::Vector::SqrMagnitude(target->GetTransform().Position() - self.Position());
}

void Proximity::SetToggle(bool value) {
    if (value == toggle) return;
    toggle = value;
    ApplyToggle();
}

void Proximity::OnCreate() {
    cachedTransform = &GetTransform();
    if (!proximityTarget) Engine::Log::WarningFormat("{0} on {1} has no target; it stays off", TypeName(), Name());
    UpdateSquaredDistance();
    // Set directly, because SetToggle would skip ApplyToggle when the first state equals the
    // current one.
    toggle = InRange();
    ApplyToggle();
}

void Proximity::Tick() { SetToggle(InRange()); }

}  // namespace Common::Game
