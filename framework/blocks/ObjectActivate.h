#pragma once
// Deactivates its own object `duration` seconds of engine time after each activation.
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"

namespace QuorvexVR::Application::Game {

class ObjectActivate : public Engine::Component {
public:
    ObjectActivate() = default;

    // Scene settings.
    std::int32_t duration = 0;

    void OnActivate() override;
    bool CallNamed(std::string_view name) override;
    void Disable();
};

}  // namespace QuorvexVR::Application::Game
