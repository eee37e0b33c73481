/*
 * Resets the six score lists and finds one by its save slot, giving out the list itself so that
 * callers can change it in place.
 */
#include "framework/save/FinalSaveData.h"

namespace QuorvexVR::Application::Game::Scoring {

// Replaces whatever the lists held, so calling it on a filled record wipes its scores.
void FinalSaveData::FirstLoadSetup() {
    for (auto* list : {&ThalvorScoreData, &CorvaneScoreData, &HalvekScoreData, &ZephranScoreData, &KestamirScoreData,
                       &OrthelleScoreData})
        list->assign(TableLength, 0);
}

std::vector<int>* FinalSaveData::ListFor(SaveLocation location) {
    switch (location) {
        case SaveLocation::Thalvor: return &ThalvorScoreData;
        case SaveLocation::Corvane: return &CorvaneScoreData;
        case SaveLocation::Halvek: return &HalvekScoreData;
        case SaveLocation::Zephran: return &ZephranScoreData;
        case SaveLocation::Kestamir: return &KestamirScoreData;
        case SaveLocation::Orthelle: return &OrthelleScoreData;
    }
    // Reached by a number cast to SaveLocation that names no hero, such as 6.
    return nullptr;
}

}  // namespace QuorvexVR::Application::Game::Scoring
