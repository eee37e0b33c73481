#pragma once
// A short-lived drifting projectile: it wanders a little and closes on the camera by a fixed step a
// frame, and after its random lifetime bursts and, once the burst is over, goes back to its pool.
// Taken from the pool again it starts as a fresh one: whole, with a new lifetime.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/render/ParticleSystem.h"
#include "engine/timecontrol/Timeline.h"

namespace Thalvor::Boss {

class BossProjectileControl : public Engine::Component {
public:
    // World units a frame towards the camera, and the drift's scale.
    static constexpr float ClosingStep = 0.5f;
    static constexpr float DriftScale = 0.005f;

    Engine::Vector2 lifeTimeMinMax{0.5f, 2.0f};
    float lifeTimeT = 0.0f;
    Engine::Vector3 randomMotion{0.0f};
    Engine::Vector3 randomRotation{0.0f};
    Engine::Ref<Engine::ParticleSystem> particleFXKill;
    bool killed = false;
    Engine::Ref<Engine::Timeline> timeline;
    Engine::Ref<Engine::GameObject> thisTransform;
    Engine::Ref<Engine::GameObject> camTransform;

    void OnCreate() override;
    void OnActivate() override;
    void OnBegin() override;
    void Tick() override;
    // The burst: the projectile stops showing and hitting.
    void kill();

private:
    void Show(bool shown);
    // Back to the pool the projectile came from; one that came from none is destroyed.
    void Remove();
};

}  // namespace Thalvor::Boss
