#pragma once
// The score tables a run left in its preference file, as the next run reads them.
#include <filesystem>
#include <optional>
#include <string>

#include <fmt/format.h>

#include "common/content/ApplicationScene.h"
#include "engine/core/PreferenceStore.h"
#include "framework/save/FinalSaveData.h"
#include "framework/save/SaveXml.h"

namespace AppTest {

// None, with `why`, when the file holds no readable tables.
inline std::optional<QuorvexVR::Application::Game::Scoring::FinalSaveData> SavedTables(const std::filesystem::path& prefs,
                                                                                       std::string& why) {
    const Engine::PreferenceStore saved(prefs);
    return QuorvexVR::Application::Game::Scoring::SaveXml::ReadFinalSaveData(
        saved.GetString(fmt::format("{0}.{1}.finalscores", Common::Content::ApplicationScene::CompanyName,
                                    Common::Content::ApplicationScene::ProductName)),
        why);
}

}  // namespace AppTest
