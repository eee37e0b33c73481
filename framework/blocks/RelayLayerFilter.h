#pragma once
// The relays' layer filter. With the filter on, an event passes only when the mask is exactly the
// other object's layer bit: an exact comparison, so a mask naming several layers passes nothing.
#include <cstdint>

#include "engine/core/GameObject.h"

namespace QuorvexVR::Application::Game {

class RelayLayerFilter {
public:
    static bool Passes(bool useLayerFilter, std::uint32_t layer, const Engine::GameObject* other) {
        if (!useLayerFilter) return true;
        if (!other || other->Layer() < 0 || other->Layer() >= 32) return false;
        return layer == (1u << static_cast<unsigned>(other->Layer()));
    }
};

}  // namespace QuorvexVR::Application::Game
