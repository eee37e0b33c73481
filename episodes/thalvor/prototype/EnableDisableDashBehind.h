#pragma once
// The arm-swing volume behind the player for two-controller layouts: swinging the left hand back
// through it arms the front dash volumes and gives the hand its charged look.
#include "common/fx/MaterialSwapOnEnable.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class Collider;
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

}  // namespace Thalvor::Prototype
