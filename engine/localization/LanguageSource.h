#pragma once
// A localisation source: the languages a scene offers (name, code such as "en" or "en-US", enabled)
// and the terms with one translation per language. Sources register with the world's localisation
// package when first active and leave it when torn down; moving a source's object to another scene
// keeps it registered.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

struct LanguageData {
    std::string name;
    std::string code;
    bool enabled = true;
};

struct TermData {
    std::string term;
    std::vector<std::string> translations;  // one per language, in the source's language order
};

class LanguageSource : public Component {
public:
    std::vector<LanguageData> languages;
    std::vector<TermData> terms;

    void AddLanguage(std::string name, std::string code, bool enabled = true);
    // Missing translations read as absent; extra ones are ignored.
    void AddTerm(std::string term, std::vector<std::string> translations);

    int GetLanguageIndex(std::string_view languageName) const;  // -1 when none
    // The enabled language whose code is `code` (exact, ignoring case) or, without exactMatch, whose
    // code has the same language part (before any "-"); -1 when none.
    int GetLanguageIndexFromCode(std::string_view code, bool exactMatch) const;
    const TermData* GetTermData(std::string_view term) const;
    std::optional<std::string> GetTranslation(std::string_view term, std::string_view languageName) const;

    void OnActivate() override;
    void OnTeardown() override;
};

}  // namespace Engine
