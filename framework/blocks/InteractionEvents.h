/*
 * Declares a component that holds one bindable event per contact or volume hook, with a single
 * filter setting shared by them all. A hook override hands its event and the engine's argument to
 * the matching private Relay, which raises the event if the filter lets the other object through.
 * It keeps no run state, so hooks do not depend on earlier ones.
 */
#pragma once
// Relays every physical contact and trigger-volume hook of its object to events bound in the scene,
// behind the optional exact-layer filter.
#include <cstdint>

#include "engine/core/Component.h"
#include "framework/blocks/ColliderEvent.h"
#include "framework/blocks/CollisionEvent.h"

namespace QuorvexVR::Application::Game {

class InteractionEvents : public Engine::Component {
public:
    InteractionEvents() = default;

    // Scene bindings and settings.
    CollisionEvent onContactEnterEvent;
    CollisionEvent onContactStayEvent;
    CollisionEvent onContactExitEvent;
    ColliderEvent onVolumeEnterEvent;
    ColliderEvent onVolumeStayEvent;
    ColliderEvent onVolumeExitEvent;
    // Passed to the filter together with layer on every hook; there is no way to filter contacts
    // and volumes differently on one component.
    bool useLayerFilter = false;
    std::uint32_t layer = 0;

    // The accessors return the public fields themselves by reference, so listeners added through
    // them join the scene's bindings.
    CollisionEvent& OnContactEnterEvent() { return onContactEnterEvent; }
    CollisionEvent& OnContactStayEvent() { return onContactStayEvent; }
    CollisionEvent& OnContactExitEvent() { return onContactExitEvent; }
    ColliderEvent& OnVolumeEnterEvent() { return onVolumeEnterEvent; }
    ColliderEvent& OnVolumeStayEvent() { return onVolumeStayEvent; }
    ColliderEvent& OnVolumeExitEvent() { return onVolumeExitEvent; }

    void OnContactEnter(const Engine::Collision& collision) override;
    void OnContactStay(const Engine::Collision& collision) override;
    void OnContactExit(const Engine::Collision& collision) override;
    void OnVolumeEnter(Engine::Collider& other) override;
    void OnVolumeStay(Engine::Collider& other) override;
    void OnVolumeExit(Engine::Collider& other) override;

private:
    void Relay(const CollisionEvent& event, const Engine::Collision& collision) const;
    void Relay(const ColliderEvent& event, Engine::Collider& other) const;
};

}  // namespace QuorvexVR::Application::Game
