#pragma once
// Plays the particle system on its object while the object is active.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class ParticleSystem;
}

namespace QuorvexVR::Application::Game {

class ParticleEffectActivate : public Engine::Component {
public:
    ParticleEffectActivate() = default;

    void OnCreate() override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    Engine::RunState<Engine::Handle<Engine::ParticleSystem>> attachedParticleSystem;
};

}  // namespace QuorvexVR::Application::Game
