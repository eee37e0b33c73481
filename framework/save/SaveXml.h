#pragma once
// XML forms of the save records. Reading is hardened against outside input and takes only the
// writer's form: texts over a size cap, with a document type declaration, a comment, CDATA or a
// reference, with another or a second root, a missing, unknown or repeated list or flag, a score
// spelt otherwise than the writer spells it, or a flag other than true or false are refused (none).
// Whitespace between elements is allowed. Score lists that parse are padded with zeros, sorted and
// cut to five entries in descending order.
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
