#pragma once
// The arm-swing volumes around the player for two-controller layouts: swinging the left hand back
// arms the front dash volumes and gives the hand its charged look; bringing it forward through the
// front volume spends them. The top shockwave volume, entered by the trident's top collider, hands
// over to the bottom one. And a helper that keeps an object at a fixed offset from another.
#include "common/fx/MaterialSwapOnEnable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"

namespace Engine {
class Collider;
}
namespace Thalvor {
class ThalvorGameManager;
}
namespace Thalvor::Player {
class PlayerControl;
}

namespace Thalvor::Prototype {

class EnableDisableDashBehind : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> dashInFront, dashInFront_Top, dashInFront_Bottom;
    Engine::Ref<Engine::GameObject> leftBehindCollider, leftFrontCollider;
    Engine::Ref<Common::FX::MaterialSwapOnEnable> materialSwap;
    Engine::Ref<Player::PlayerControl> playerControl;

    void OnVolumeEnter(Engine::Collider& other) override;
};

class EnableDisableDashFront : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> leftFrontCollider, frontDashTrigger, frontTopDashTrigger, frontBottomDashTrigger;
    Engine::Ref<Common::FX::MaterialSwapOnEnable> materialSwap;
    Engine::Ref<ThalvorGameManager> thalvorGameManager;
    Engine::Ref<Player::PlayerControl> playerControl;

    void OnVolumeEnter(Engine::Collider& other) override;
};

class EnableShockwaveBottom : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> bottomShockwaveTrigger, topTridentCollider, bottomTridentCollider;

    void OnVolumeEnter(Engine::Collider& other) override;
};

class InheritPosition : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> parentTransform;
    Engine::Vector3 offsetVector3{0.0f};

    void PhysicsTick() override;
};

}  // namespace Thalvor::Prototype
