#pragma once
#include "framework/save/SaveLocation.h"

namespace QuorvexVR::Application::Game::Scoring {

// The score a hero's final score must exceed for its suit to become due; configured in the first scene.
struct UnlockScoreValues {
    int ThalvorUnlockValue = 0;
    int CorvaneUnlockValue = 0;
    int HalvekUnlockValue = 0;
    int ZephranUnlockValue = 0;
    int KestamirUnlockValue = 0;
    int OrthelleUnlockValue = 0;

    // 0 for a value outside the six.
    int ValueFor(SaveLocation location) const;
    // The slot's field, for the scene that configures them; none for a value outside the six.
    int* Field(SaveLocation location);

private:
    template <class Self>
    static auto* FieldOf(Self& self, SaveLocation location);
};

}  // namespace QuorvexVR::Application::Game::Scoring
