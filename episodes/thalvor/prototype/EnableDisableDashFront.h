#pragma once
// The front arm-swing volume for two-controller layouts: bringing the left hand forward through it
// spends the dash volumes the swing back armed, and takes the hand's charged look away.
#include "common/fx/MaterialSwapOnEnable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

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

class EnableDisableDashFront : public Engine::Component {
public:
    Engine::Ref<Engine::GameObject> leftFrontCollider, frontDashTrigger, frontTopDashTrigger, frontBottomDashTrigger;
    Engine::Ref<Common::FX::MaterialSwapOnEnable> materialSwap;
    Engine::Ref<ThalvorGameManager> thalvorGameManager;
    Engine::Ref<Player::PlayerControl> playerControl;

    void OnVolumeEnter(Engine::Collider& other) override;
};

}  // namespace Thalvor::Prototype
