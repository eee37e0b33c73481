#pragma once
// The volumes that react to the boss: its rock breaker, the intro volume where it bursts into the
// level, and the end-game volume in the last cave, where the boss's chase ends (phase 4).
#include <vector>

#include "common/HapticFeedback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace QuorvexVR::Application::Pools {
class Pool;
}
namespace Thalvor {
class ThalvorGameManager;
}
namespace Thalvor::Player {
class PlayerControl;
}

namespace Thalvor::Boss {

// On the boss: breaks the breakable rocks it swims into.
class BossCollisionListener : public Engine::Component {
public:
    Engine::Ref<QuorvexVR::Application::Pools::Pool> shatteredFXPool;
    Engine::Ref<Player::PlayerControl> playerControl;

    void OnVolumeEnter(Engine::Collider& c) override;
};

class BossIntroTrigger : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> objectToDisable, objectToEnable;
    Engine::Ref<Engine::GameObject> forcePosition;
    float forceRadius = 10.0f;
    float force = 10.0f;
    std::vector<Engine::Ref<Engine::Rigidbody>> debris;
    Engine::Ref<ThalvorGameManager> thalvorGameManager;
    Engine::Ref<Common::HapticFeedback> DamageLeft, DamageRight;

    void OnVolumeEnter(Engine::Collider& other) override;
};

class BossEndgameTrigger : public Engine::Component {
public:
    void OnVolumeEnter(Engine::Collider& other) override;
};

}  // namespace Thalvor::Boss
