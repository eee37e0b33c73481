#pragma once
// The outro's trigger volume: an enemy car (tagged "Enemy", on the layer "QX_Terrain") entering it
// sets the bound health to 0, so its death follows.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace QuorvexVR::Application::Game {
class ObjectHealth;
}

namespace Corvane {

class CarOutroEvent : public Engine::Component {
public:
    CarOutroEvent() = default;

    Engine::Ref<QuorvexVR::Application::Game::ObjectHealth> objHealth;

    void OnCreate() override;
    void OnVolumeEnter(Engine::Collider& other) override;

private:
    Engine::RunState<int> outroTriggerLayer{-1};
};

}  // namespace Corvane
