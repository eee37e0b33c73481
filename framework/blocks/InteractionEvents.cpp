/*
 * Funnels six engine hooks into two Relay overloads, one for contacts and one for trigger volumes.
 * Each hook only picks its event; the filter test and the call to the listeners happen in Relay,
 * so a change to the filtering belongs there.
 */
#include "framework/blocks/InteractionEvents.h"

#include "engine/core/GameObject.h"
#include "framework/blocks/RelayLayerFilter.h"

namespace QuorvexVR::Application::Game {

// The collision's object pointer goes to the filter unchecked, whereas the collider overload takes
// the address of a reference and so has no null case.
void InteractionEvents::Relay(const CollisionEvent& event, const Engine::Collision& collision) const {
    if (RelayLayerFilter::Passes(useLayerFilter, layer, collision.GetGameObject())) event.Invoke(collision);
}

void InteractionEvents::Relay(const ColliderEvent& event, Engine::Collider& other) const {
    if (RelayLayerFilter::Passes(useLayerFilter, layer, &other.GetGameObject())) event.Invoke(other);
}

void InteractionEvents::OnContactEnter(const Engine::Collision& collision) { Relay(onContactEnterEvent, collision); }
void InteractionEvents::OnContactStay(const Engine::Collision& collision) { Relay(onContactStayEvent, collision); }
void InteractionEvents::OnContactExit(const Engine::Collision& collision) { Relay(onContactExitEvent, collision); }
void InteractionEvents::OnVolumeEnter(Engine::Collider& other) { Relay(onVolumeEnterEvent, other); }
void InteractionEvents::OnVolumeStay(Engine::Collider& other) { Relay(onVolumeStayEvent, other); }
void InteractionEvents::OnVolumeExit(Engine::Collider& other) { Relay(onVolumeExitEvent, other); }

}  // namespace QuorvexVR::Application::Game
