/*
 * Turns a touch of the left hand into a boost request on the bus, and listens for phase changes
 * while active to disable its own collider.
 */
#include "episodes/thalvor/environment/SpeedBoostTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "episodes/thalvor/eventssystem/EventsJunction.h"
#include "episodes/thalvor/eventssystem/PhaseChangeEvent.h"
#include "episodes/thalvor/player/PlayerControl.h"

namespace Thalvor::Environment {

// The event copies the three values here, so changing them later does not alter the boost.
void SpeedBoostTrigger::OnCreate() { boostEvent = EventsSystem::BoostPlayerEvent(dashDuration, dashSpeed, dashDeltaMult); }

void SpeedBoostTrigger::OnActivate() {
    phaseChange = EventsSystem::EventsJunction::instance(GetWorld()).Listen<&SpeedBoostTrigger::HandlePhaseChange>(this);
}

void SpeedBoostTrigger::OnDeactivate() { phaseChange.Reset(); }

void SpeedBoostTrigger::OnVolumeEnter(Engine::Collider& other) {
    // Without a player reference this check is passed over and the hand test alone decides.
    // Without a leftHand nothing matches.
    if (const Player::PlayerControl* swimmer = player.Get(); swimmer && !swimmer->CanDash()) return;
    if (&other.GetGameObject() != leftHand.Get()) return;
    EventsSystem::EventsJunction::instance(GetWorld()).Raise(boostEvent);
    if (Engine::ParticleSystem* effect = boostEffect.Get()) effect->Play();
}

void SpeedBoostTrigger::HandlePhaseChange(const EventsSystem::PhaseChangeEvent& ev) {
    // Phases 0 to 2 change nothing, and no branch here enables the collider again.
    if (ev.currentPhase <= 2) return;
    if (Engine::Collider* volume = GetComponent<Engine::Collider>()) volume->SetEnabled(false);
}

}  // namespace Thalvor::Environment
