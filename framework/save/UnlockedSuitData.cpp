/*
 * Maps a save slot to its pair of suit flags.
 */
#include "framework/save/UnlockedSuitData.h"

namespace QuorvexVR::Application::Game::Scoring {

// The pointer leads into this object, so writes through it change the record and it must not
// outlive it. Callers must check for null.
SuitData* UnlockedSuitData::StatusFor(SaveLocation location) {
    switch (location) {
        case SaveLocation::Thalvor: return &ThalvorUnlockStatus;
        case SaveLocation::Corvane: return &CorvaneUnlockStatus;
        case SaveLocation::Halvek: return &HalvekUnlockStatus;
        case SaveLocation::Zephran: return &ZephranUnlockStatus;
        case SaveLocation::Kestamir: return &KestamirUnlockStatus;
        case SaveLocation::Orthelle: return &OrthelleUnlockStatus;
    }
    return nullptr;
}

}  // namespace QuorvexVR::Application::Game::Scoring
