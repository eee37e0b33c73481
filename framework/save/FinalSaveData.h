#pragma once
// The per-hero best-score tables, highest first. A new record holds no lists; FirstLoadSetup gives each
// five zeros.
#include <vector>

#include "framework/save/SaveLocation.h"

namespace QuorvexVR::Application::Game::Scoring {

struct FinalSaveData {
    static constexpr int TableLength = 5;

    std::vector<int> ThalvorScoreData;
    std::vector<int> CorvaneScoreData;
    std::vector<int> HalvekScoreData;
    std::vector<int> ZephranScoreData;
    std::vector<int> KestamirScoreData;
    std::vector<int> OrthelleScoreData;

    void FirstLoadSetup();
    // The list of a save slot; none for a value outside the six.
    std::vector<int>* ListFor(SaveLocation location);
};

}  // namespace QuorvexVR::Application::Game::Scoring
