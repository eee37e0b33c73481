#pragma once
// On the boss: breaks the breakable rocks it swims into, with a burst of shattered rock from the pool,
// and tells the game manager how far from the player it happened.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace QuorvexVR::Application::Pools {
class Pool;
}
namespace Thalvor::Player {
class PlayerControl;
}

namespace Thalvor::Boss {

class BossCollisionListener : public Engine::Component {
public:
    Engine::Ref<QuorvexVR::Application::Pools::Pool> shatteredFXPool;
    Engine::Ref<Player::PlayerControl> playerControl;

    void OnVolumeEnter(Engine::Collider& c) override;
};

}  // namespace Thalvor::Boss
