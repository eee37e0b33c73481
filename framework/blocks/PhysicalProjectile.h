#pragma once
// A pooled projectile body: pushed along its forward axis by its thrust every physics step and
// returned to its pool on its first contact. Projectiles of one layer never hit each other; for that
// the layer must be theirs alone, since the ignore covers every object on it.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Engine {
class LineRenderer;
class Rigidbody;
}  // namespace Engine

namespace QuorvexVR::Application::Pools {
class PoolMember;
}

namespace QuorvexVR::Application::Game {

class PhysicalProjectile : public Engine::Component {
public:
    // Scene settings.
    float ChangeInThrust = 0.0f;
    float MaxThrust = 0.0f;
    bool ChangeVelocityIsActive = false;
    // The current thrust, set in the scene as its starting value.
    float thrust = 0.0f;

    float Thrust() const { return thrust; }
    // Clamped to [0, MaxThrust].
    void SetThrust(float value);

    void OnCreate() override;
    void PhysicsTick() override;
    void OnContactEnter(const Engine::Collision& collision) override;
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void StopBody();
    void ShowLine(bool visible);
    void IgnoreOwnLayer();

    // Found on its own object when it is created.
    Engine::RunState<Engine::Handle<Pools::PoolMember>> poolMember;
    Engine::RunState<Engine::Handle<Engine::LineRenderer>> lineRenderer;
    Engine::RunState<Engine::Handle<Engine::Rigidbody>> rigidBody;
    Engine::RunState<bool> reportedNoBody;
};

}  // namespace QuorvexVR::Application::Game
