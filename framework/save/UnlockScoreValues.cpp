/*
 * Maps a save slot to its unlock score through one switch shared by the reading and the writing
 * accessor.
 */
#include "framework/save/UnlockScoreValues.h"

namespace QuorvexVR::Application::Game::Scoring {

// Self is deduced as const or not, giving const int* for ValueFor and int* for Field.
template <class Self>
auto* UnlockScoreValues::FieldOf(Self& self, SaveLocation location) {
    switch (location) {
        case SaveLocation::Thalvor: return &self.ThalvorUnlockValue;
        case SaveLocation::Corvane: return &self.CorvaneUnlockValue;
        case SaveLocation::Halvek: return &self.HalvekUnlockValue;
        case SaveLocation::Zephran: return &self.ZephranUnlockValue;
        case SaveLocation::Kestamir: return &self.KestamirUnlockValue;
        case SaveLocation::Orthelle: return &self.OrthelleUnlockValue;
    }
    // The cast is needed because all returns of an auto function must deduce the same type, and a
    // bare nullptr would not.
    return static_cast<decltype(&self.ThalvorUnlockValue)>(nullptr);
}

int UnlockScoreValues::ValueFor(SaveLocation location) const {
    const int* value = FieldOf(*this, location);
    return value ? *value : 0;
}

int* UnlockScoreValues::Field(SaveLocation location) { return FieldOf(*this, location); }

}  // namespace QuorvexVR::Application::Game::Scoring
