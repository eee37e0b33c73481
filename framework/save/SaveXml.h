#pragma once
// XML forms of the save records. Reading is hardened against outside input: texts over a size cap,
// with a document type declaration or entity references, with another root, a missing list or a flag
// that is not an XML Schema boolean are refused (none). Score lists that parse are normalised to five
// entries in descending order.
#include <cstddef>
#include <optional>
#include <string>

#include "framework/save/FinalSaveData.h"
#include "framework/save/UnlockedSuitData.h"

namespace QuorvexVR::Application::Game::Scoring {

class SaveXml {
public:
    static constexpr std::size_t MaximumTextLength = 64 * 1024;

    static std::string Write(const FinalSaveData& data);
    static std::string Write(const UnlockedSuitData& data);
    // On failure `why` says what was wrong.
    static std::optional<FinalSaveData> ReadFinalSaveData(const std::string& text, std::string& why);
    static std::optional<UnlockedSuitData> ReadUnlockedSuitData(const std::string& text, std::string& why);
};

}  // namespace QuorvexVR::Application::Game::Scoring
