#pragma once
// Destroys a one-off particle effect once its particle system has stopped playing.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/render/ParticleSystem.h"

namespace Orthelle {

class ParticleDestroyer : public Engine::Component {
public:
    Engine::Handle<Engine::ParticleSystem> ps;

    void OnBegin() override;
    void Tick() override;
};

}  // namespace Orthelle
