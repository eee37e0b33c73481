#pragma once
// On an arm's shield collider: plays the shield-hit pulse on the hand of that shield.
#include "common/HapticFeedback.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Halvek {

class ShieldHaptic : public Engine::Component {
public:
    Engine::Ref<Common::HapticFeedback> hapticLeftShieldHit;
    Engine::Ref<Common::HapticFeedback> hapticRightShieldHit;

    void HapticImpact(bool left) {
        if (Common::HapticFeedback* pattern = left ? hapticLeftShieldHit.Get() : hapticRightShieldHit.Get())
            pattern->ActivateHaptic();
    }
};

}  // namespace Halvek
