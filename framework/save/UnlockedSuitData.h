#pragma once
#include "framework/save/SaveLocation.h"
#include "framework/save/SuitData.h"

namespace QuorvexVR::Application::Game::Scoring {

// The per-hero suit unlock flags, all false at first.
struct UnlockedSuitData {
    SuitData ThalvorUnlockStatus;
    SuitData CorvaneUnlockStatus;
    SuitData HalvekUnlockStatus;
    SuitData ZephranUnlockStatus;
    SuitData KestamirUnlockStatus;
    SuitData OrthelleUnlockStatus;

    // The flags of a save slot; none for a value outside the six.
    SuitData* StatusFor(SaveLocation location);
};

}  // namespace QuorvexVR::Application::Game::Scoring
