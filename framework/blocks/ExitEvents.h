#pragma once
// Relays the trigger-volume exit hook of its object to an event bound in the scene, behind the
// optional exact-layer filter.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "framework/blocks/ColliderEvent.h"
#include "framework/blocks/RelayLayerFilter.h"

namespace QuorvexVR::Application::Game {

class ExitEvents : public Engine::Component {
public:
    ExitEvents() = default;

    // Scene bindings and settings.
    ColliderEvent onVolumeExitEvent;
    bool useLayerFilter = false;
    std::uint32_t layer = 0;

    ColliderEvent& OnVolumeExitEvent() { return onVolumeExitEvent; }

    void OnVolumeExit(Engine::Collider& other) override {
        if (RelayLayerFilter::Passes(useLayerFilter, layer, &other.GetGameObject())) onVolumeExitEvent.Invoke(other);
    }
};

}  // namespace QuorvexVR::Application::Game
