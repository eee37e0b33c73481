#pragma once
// The boss's weak points by phase, switched together: the first phase's two, the eyes of the second,
// the third phase's nodes. All start unhittable.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Thalvor::Boss {

class BossHitWeak;

class BossHitSpotControl : public Engine::Component {
public:
    std::vector<Engine::Ref<BossHitWeak>> phaseOneWeakSpots, phaseTwoWeakSpots, phaseThreeWeakSpots;

    void OnBegin() override;
    void PhaseOneWeakSpots(bool hittable) { Toggle(phaseOneWeakSpots, hittable); }
    void PhaseTwoWeakSpots(bool hittable) { Toggle(phaseTwoWeakSpots, hittable); }
    void PhaseThreeWeakSpots(bool hittable) { Toggle(phaseThreeWeakSpots, hittable); }

private:
    static void Toggle(const std::vector<Engine::Ref<BossHitWeak>>& spots, bool hittable);
};

}  // namespace Thalvor::Boss
