/*
 * Looks up languages and terms by linear search, where the first match wins. A translation is
 * found by taking the language's index in the languages list and reading the same index in the
 * term's translations, so the order of languages must not change once terms are filled in. The
 * source joins the world's package on activation and leaves it on teardown.
 */
#include "engine/localization/LanguageSource.h"

#include "engine/core/World.h"
#include "engine/localization/LocalizationPackage.h"

namespace Engine {

namespace {

// Folds ASCII letters only, so the result doesn't depend on the process locale.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

std::string_view LanguagePart(std::string_view code) {
    const auto dash = code.find('-');
    return dash == std::string_view::npos ? code : code.substr(0, dash);
}

}  // namespace

void LanguageSource::AddLanguage(std::string name, std::string code, bool enabled) {
    languages.push_back(LanguageData{std::move(name), std::move(code), enabled});
}

void LanguageSource::AddTerm(std::string term, std::vector<std::string> translations) {
    // A term that already exists has its whole translation list replaced in place, which keeps
    // terms unique when added here.
    for (auto& t : terms)
        if (t.term == term) {
            t.translations = std::move(translations);
            return;
        }
    terms.push_back(TermData{std::move(term), std::move(translations)});
}

// Matches case-sensitively and counts disabled languages too, unlike the lookup by code.
int LanguageSource::GetLanguageIndex(std::string_view languageName) const {
    for (std::size_t i = 0; i < languages.size(); ++i)
        if (languages[i].name == languageName) return static_cast<int>(i);
    return -1;
}

int LanguageSource::GetLanguageIndexFromCode(std::string_view code, bool exactMatch) const {
    if (code.empty()) return -1;
    for (std::size_t i = 0; i < languages.size(); ++i)
        if (languages[i].enabled && EqualNoCase(languages[i].code, code)) return static_cast<int>(i);
    if (exactMatch) return -1;
    // With en-US and en-GB listed, "en-GB" was already found above as index 1, while "en-AU"
    // reduces to "en" here and gives index 0.
    const std::string_view wanted = LanguagePart(code);
    for (std::size_t i = 0; i < languages.size(); ++i)
        if (languages[i].enabled && EqualNoCase(LanguagePart(languages[i].code), wanted)) return static_cast<int>(i);
    return -1;
}

const TermData* LanguageSource::GetTermData(std::string_view term) const {
    for (const auto& t : terms)
        if (t.term == term) return &t;
    return nullptr;
}

std::optional<std::string> LanguageSource::GetTranslation(std::string_view term, std::string_view languageName) const {
    const TermData* data = GetTermData(term);
    const int index = GetLanguageIndex(languageName);
    if (!data || index < 0 || static_cast<std::size_t>(index) >= data->translations.size()) return std::nullopt;
    const std::string& text = data->translations[static_cast<std::size_t>(index)];
    // An empty text counts as missing, which lets the package go on to the next source.
    if (text.empty()) return std::nullopt;
    return text;
}

void LanguageSource::OnActivate() { GetWorld().GetSubsystem<LocalizationPackage>().AddSource(*this); }

void LanguageSource::OnTeardown() { GetWorld().GetSubsystem<LocalizationPackage>().RemoveSource(*this); }

}  // namespace Engine
