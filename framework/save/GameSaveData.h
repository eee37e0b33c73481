#pragma once
// The save records: per-hero top-five score tables ("FinalScores") and suit unlock flags ("SuitData"),
// kept as XML texts in two text preferences, and the unlock thresholds of the first scene. Owned by
// the scoring manager; loaded once at start-up. Every save, and every score recorded, writes the
// preference file at once. A stored text that cannot be read is kept aside under a numbered key of its
// own (the newest few only). While no application object is set every save and CheckToSaveScore do
// nothing.
#include <optional>
#include <string>
#include <vector>

#include "framework/save/FinalSaveData.h"
#include "framework/save/SaveLocation.h"
#include "framework/save/UnlockScoreValues.h"
#include "framework/save/UnlockedSuitData.h"

namespace QuorvexVR::Application {
class ApplicationManager;
}

namespace QuorvexVR::Application::Game::Scoring {

class GameSaveData {
public:
    static constexpr const char* FinalScoresKey = "FinalScores";
    static constexpr const char* SuitDataKey = "SuitData";
    // "{key}.Damaged", "{key}.Damaged.1" ... up to this many kept copies of each record, in the order
    // they were found; past it the oldest is dropped so the newest is always kept. In the preference
    // file each is under its preference's store key ("Quorvex.Velmora.finalscores.damaged").
    static constexpr int MaximumKeptDamagedTexts = 5;

    UnlockScoreValues unlockScoreValues;

    void LoadSaveData(ApplicationManager* appManager);
    void SaveScores();
    void SaveSuitStatus();
    // Inserts a final score into the hero's descending table (the lowest entry drops out; below the
    // entries it equals) and marks the suit due when the score is above the hero's threshold; whatever
    // changed is stored and the preference file saved at once. Gives the place the score took, 1 the
    // best; none when it took none (it beat no entry, or there is no table to take it).
    std::optional<int> CheckToSaveScore(SaveLocation saveLocation, int score);

    // The hero's list itself; none for a value outside the six.
    const std::vector<int>* GetFinalScoreForLevel(SaveLocation saveLocation);
    bool ReturnSuitStatus(SaveLocation saveLocation);
    bool ReturnDoUnlockSuitStatus(SaveLocation saveLocation);
    int ReturnSuitUnlockScore(SaveLocation saveLocation) const;
    // std::out_of_range naming saveLocation for a value outside the six.
    void UnLockSuitComplete(SaveLocation saveLocation);
    void UnlockAllSuits();

    const FinalSaveData& GetFinalSaveData() const { return finalSaveData; }
    const UnlockedSuitData& GetUnlockedSuitData() const { return unlockedSuitData; }

private:
    void LoadScoreData();
    void LoadSuitData();
    void KeepAside(const char* key, const std::string& text, const std::string& why, const char* what);
    // Into the store only; false while no application object is set.
    bool StoreScores();
    bool StoreSuitStatus();

    FinalSaveData finalSaveData;
    UnlockedSuitData unlockedSuitData;
    ApplicationManager* applicationManager = nullptr;
};

}  // namespace QuorvexVR::Application::Game::Scoring
