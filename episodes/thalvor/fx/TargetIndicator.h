#pragma once
// A spinning ring on a dash target that faces the camera, with a bull's-eye shown exactly while the
// target's collider is on.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"

namespace Thalvor::Player {
class PlayerControl;
}

namespace Thalvor::FX {

class TargetIndicator : public Engine::Component {
public:
    bool visible = false;
    Engine::Ref<Engine::ParticleSystem> particlesys;
    Engine::Ref<Engine::ParticleSystem> bullsEye;
    Engine::Handle<Engine::Collider> parentCollider;
    Engine::Ref<Player::PlayerControl> playerControl;

    void OnCreate() override;
    void OnBegin() override {}
    void Tick() override;
};

}  // namespace Thalvor::FX
