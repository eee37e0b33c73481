#include "framework/save/GameSaveData.h"

#include <cstddef>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "framework/app/ApplicationManager.h"
#include "framework/save/PreferencesManager.h"
#include "framework/save/SaveXml.h"

namespace QuorvexVR::Application::Game::Scoring {

namespace {
Preferences::TypedPreference<std::string>& TextPreference(ApplicationManager& application, const char* key) {
    return application.PreferencesManager()->GetPreference<std::string>(key, std::string());
}
}  // namespace

void GameSaveData::LoadSaveData(ApplicationManager* appManager) {
    applicationManager = appManager;
    if (!applicationManager || !applicationManager->PreferencesManager()) return;
    LoadScoreData();
    LoadSuitData();
}

void GameSaveData::KeepAside(const char* key, const std::string& text, const std::string& why, const char* what) {
    // Each damaged text gets a preference of its own, numbered as the preference file's own copies
    // are, so a second damage does not overwrite the first. Of these only the newest are kept: once all
    // are taken the oldest goes and the others move down one number. The log names each by the key the
    // preference file holds it under, where the player finds it.
    Preferences::PreferencesManager& preferences = *applicationManager->PreferencesManager();
    const auto name = [key](int n) { return n == 0 ? fmt::format("{}.Damaged", key) : fmt::format("{}.Damaged.{}", key, n); };
    const std::string& damaged = TextPreference(*applicationManager, key).Name();
    int slot = 0;
    while (slot < MaximumKeptDamagedTexts && preferences.HasPreference(name(slot))) ++slot;
    if (slot < MaximumKeptDamagedTexts) {
        auto& copy = TextPreference(*applicationManager, name(slot).c_str());
        copy.SetValue(text);
        Engine::Log::ErrorFormat("\"{0}\" could not be read ({1}); it is kept aside as \"{2}\" and the {3} start again.", damaged,
                                 why, copy.Name(), what);
        return;
    }
    for (int n = 1; n < MaximumKeptDamagedTexts; ++n)
        TextPreference(*applicationManager, name(n - 1).c_str())
            .SetValue(TextPreference(*applicationManager, name(n).c_str()).Value());
    auto& newest = TextPreference(*applicationManager, name(MaximumKeptDamagedTexts - 1).c_str());
    newest.SetValue(text);
    Engine::Log::ErrorFormat(
        "\"{0}\" could not be read ({1}); it is kept aside as \"{2}\" and the {3} start again; only the newest {4} damaged "
        "copies are kept, so the oldest was removed.",
        damaged, why, newest.Name(), what, MaximumKeptDamagedTexts);
}

void GameSaveData::LoadScoreData() {
    const std::string text = TextPreference(*applicationManager, FinalScoresKey).Value();
    if (!text.empty()) {
        std::string why;
        if (auto data = SaveXml::ReadFinalSaveData(text, why)) {
            finalSaveData = std::move(*data);
            return;
        }
        KeepAside(FinalScoresKey, text, why, "scores");
    }
    finalSaveData = FinalSaveData();
    finalSaveData.FirstLoadSetup();
    StoreScores();
}

void GameSaveData::LoadSuitData() {
    const std::string text = TextPreference(*applicationManager, SuitDataKey).Value();
    if (!text.empty()) {
        std::string why;
        if (auto data = SaveXml::ReadUnlockedSuitData(text, why)) {
            unlockedSuitData = *data;
            return;
        }
        KeepAside(SuitDataKey, text, why, "suits");
    }
    unlockedSuitData = UnlockedSuitData();
    StoreSuitStatus();
}

bool GameSaveData::StoreScores() {
    if (!applicationManager || !applicationManager->PreferencesManager()) return false;
    const std::string text = SaveXml::Write(finalSaveData);
    TextPreference(*applicationManager, FinalScoresKey).SetValue(text);
    // The record's whole text, for a look into the run: lines of hundreds of characters that the
    // transcript shows only when asked (velmora --verbose).
    Engine::Log::InfoDetail(text);
    return true;
}

bool GameSaveData::StoreSuitStatus() {
    if (!applicationManager || !applicationManager->PreferencesManager()) return false;
    const std::string text = SaveXml::Write(unlockedSuitData);
    TextPreference(*applicationManager, SuitDataKey).SetValue(text);
    Engine::Log::InfoDetail(text);
    return true;
}

// A record is written to the preference file at once, so a run that is killed before it ends keeps
// it; the store's save is atomic.
void GameSaveData::SaveScores() {
    if (StoreScores()) applicationManager->PreferencesManager()->Save();
}

void GameSaveData::SaveSuitStatus() {
    if (StoreSuitStatus()) applicationManager->PreferencesManager()->Save();
}

std::optional<int> GameSaveData::CheckToSaveScore(SaveLocation saveLocation, int score) {
    if (!applicationManager) return std::nullopt;
    std::vector<int>* list = finalSaveData.ListFor(saveLocation);
    SuitData* suit = unlockedSuitData.StatusFor(saveLocation);
    if (!list || !suit) return std::nullopt;
    int carried = score;
    std::optional<int> place;
    for (std::size_t at = 0; at < list->size(); ++at)
        if (int& entry = (*list)[at]; entry < carried) {
            std::swap(entry, carried);
            if (!place) place = static_cast<int>(at) + 1;
        }
    const bool entered = place.has_value();
    const bool due = !suit->UnlockComplete && !suit->DoUnlock && unlockScoreValues.ValueFor(saveLocation) < score;
    if (due) suit->DoUnlock = true;
    // What was earned is on disk before the frame ends, in one save: a run that ends or is killed
    // before the scoring menu writes the tables must not lose the score or the unlock.
    if (entered) StoreScores();
    if (due) StoreSuitStatus();
    if (entered || due) applicationManager->PreferencesManager()->Save();
    return place;
}

const std::vector<int>* GameSaveData::GetFinalScoreForLevel(SaveLocation saveLocation) {
    return finalSaveData.ListFor(saveLocation);
}

bool GameSaveData::ReturnSuitStatus(SaveLocation saveLocation) {
    const SuitData* suit = unlockedSuitData.StatusFor(saveLocation);
    return suit && suit->UnlockComplete;
}

bool GameSaveData::ReturnDoUnlockSuitStatus(SaveLocation saveLocation) {
    const SuitData* suit = unlockedSuitData.StatusFor(saveLocation);
    return suit && suit->DoUnlock;
}

int GameSaveData::ReturnSuitUnlockScore(SaveLocation saveLocation) const {
    return unlockScoreValues.ValueFor(saveLocation);
}

void GameSaveData::UnLockSuitComplete(SaveLocation saveLocation) {
    SuitData* suit = unlockedSuitData.StatusFor(saveLocation);
    if (!suit) throw std::out_of_range("saveLocation");
    suit->UnlockComplete = true;
    SaveSuitStatus();
}

void GameSaveData::UnlockAllSuits() {
    for (int i = 0; i < 6; ++i) {
        SuitData* suit = unlockedSuitData.StatusFor(static_cast<SaveLocation>(i));
        suit->DoUnlock = true;
        suit->UnlockComplete = true;
    }
    SaveSuitStatus();
}

}  // namespace QuorvexVR::Application::Game::Scoring
