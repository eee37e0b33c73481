#pragma once
// Puts the scene's player-projectile impact effect where its object is hit, facing out of the
// surface, and switches it on.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class ExplosionFXLocator : public Engine::Component {
public:
    static constexpr const char* EffectName = "FX_PlayerProjectile_Impact_grp";

    ExplosionFXLocator() = default;

    void OnBegin() override;
    void OnContactEnter(const Engine::Collision& collision) override;

private:
    Engine::RunState<Engine::Handle<Engine::GameObject>> explosion;
};
