#pragma once
// Relays the trigger-volume enter hook of its object to an event bound in the scene, behind the
// optional exact-layer filter.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "framework/blocks/ColliderEvent.h"
#include "framework/blocks/RelayLayerFilter.h"

namespace QuorvexVR::Application::Game {

class EnterEvents : public Engine::Component {
public:
    EnterEvents() = default;

    // Scene bindings and settings.
    ColliderEvent onVolumeEnterEvent;
    bool useLayerFilter = false;
    std::uint32_t layer = 0;

    ColliderEvent& OnVolumeEnterEvent() { return onVolumeEnterEvent; }

    void OnVolumeEnter(Engine::Collider& other) override {
        if (RelayLayerFilter::Passes(useLayerFilter, layer, &other.GetGameObject())) onVolumeEnterEvent.Invoke(other);
    }
};

}  // namespace QuorvexVR::Application::Game
