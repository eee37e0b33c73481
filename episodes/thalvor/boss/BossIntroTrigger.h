#pragma once
// The intro volume where the boss bursts into the level: it swaps the intro's objects, shakes both
// hands and scatters the debris.
#include <vector>

#include "common/HapticFeedback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/Rigidbody.h"

namespace Thalvor {
class ThalvorGameManager;
}

namespace Thalvor::Boss {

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

}  // namespace Thalvor::Boss
