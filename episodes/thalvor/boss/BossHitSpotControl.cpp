/*
 * Switches whole groups of weak points between hittable and not, turning all three groups off at
 * the start; empty references in a group are skipped.
 */
#include "episodes/thalvor/boss/BossHitSpotControl.h"

#include "episodes/thalvor/boss/BossHitWeak.h"

namespace Thalvor::Boss {

void BossHitSpotControl::OnBegin() {
    Toggle(phaseOneWeakSpots, false);
    Toggle(phaseTwoWeakSpots, false);
    Toggle(phaseThreeWeakSpots, false);
}

void BossHitSpotControl::Toggle(const std::vector<Engine::Ref<BossHitWeak>>& spots, bool hittable) {
    for (const Engine::Ref<BossHitWeak>& spot : spots)
        if (BossHitWeak* weak = spot.Get()) weak->ToggleEnableHits(hittable);
}

}  // namespace Thalvor::Boss
