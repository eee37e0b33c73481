#pragma once
// Tells whoever listens that the car's outro has begun.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

class CarOutroHandler : public Engine::Component {
public:
    CarOutroHandler() = default;

    // The notification of `world` (without one, of the current world); listeners hold their
    // subscription.
    static Engine::Event<>& CarOutro(Engine::World& world);
    static Engine::Event<>& CarOutro();

    void OnOutro() { CarOutro(GetWorld()).Raise(); }
    bool CallNamed(std::string_view name) override;
};
