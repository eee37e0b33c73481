#include "framework/save/UnlockScoreValues.h"

namespace QuorvexVR::Application::Game::Scoring {

int UnlockScoreValues::ValueFor(SaveLocation location) const {
    switch (location) {
        case SaveLocation::Thalvor: return ThalvorUnlockValue;
        case SaveLocation::Corvane: return CorvaneUnlockValue;
        case SaveLocation::Halvek: return HalvekUnlockValue;
        case SaveLocation::Zephran: return ZephranUnlockValue;
        case SaveLocation::Kestamir: return KestamirUnlockValue;
        case SaveLocation::Orthelle: return OrthelleUnlockValue;
    }
    return 0;
}

}  // namespace QuorvexVR::Application::Game::Scoring
