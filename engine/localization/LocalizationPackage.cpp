/*
 * Answers language and term queries by asking the registered sources in registration order, the
 * first match winning. The current language is held by name, and that name is what picks a
 * translation in each source. Setting the language by code resolves the code to a name, reads that
 * name's code back, stores both and then has the active Localize components refresh themselves.
 */
#include "engine/localization/LocalizationPackage.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/localization/LanguageSource.h"
#include "engine/localization/Localize.h"

namespace Engine {

// Needs a current world, since the result of World::Current() is dereferenced directly.
LocalizationPackage& LocalizationPackage::Get() { return World::Current()->GetSubsystem<LocalizationPackage>(); }

void LocalizationPackage::AddSource(LanguageSource& source) {
    for (const auto& s : sources)
        if (s.Get() == &source) return;
    sources.emplace_back(&source);
}

void LocalizationPackage::RemoveSource(LanguageSource& source) {
    // Also sweeps out handles whose source no longer exists.
    sources.erase(std::remove_if(sources.begin(), sources.end(),
                                 [&](const Handle<LanguageSource>& s) { return !s || s.Get() == &source; }),
                  sources.end());
}

std::vector<LanguageSource*> LocalizationPackage::Sources() const {
    std::vector<LanguageSource*> out;
    for (const auto& s : sources)
        if (LanguageSource* source = s.Get()) out.push_back(source);
    return out;
}

std::string LocalizationPackage::GetLanguageFromCode(std::string_view code, bool exactMatch) const {
    // Exact codes win over every source's region-less match.
    for (LanguageSource* source : Sources()) {
        const int i = source->GetLanguageIndexFromCode(code, true);
        if (i >= 0) return source->languages[static_cast<std::size_t>(i)].name;
    }
    if (exactMatch) return {};
    // Reached only after every source failed the exact pass: if the first source has en-US and the
    // second en-GB, "en-GB" gives the second source's language.
    for (LanguageSource* source : Sources()) {
        const int i = source->GetLanguageIndexFromCode(code, false);
        if (i >= 0) return source->languages[static_cast<std::size_t>(i)].name;
    }
    return {};
}

// Disabled languages are included; when sources share a name, the first one's code is returned.
std::string LocalizationPackage::GetLanguageCode(std::string_view languageName) const {
    for (LanguageSource* source : Sources()) {
        const int i = source->GetLanguageIndex(languageName);
        if (i >= 0) return source->languages[static_cast<std::size_t>(i)].code;
    }
    return {};
}

std::string LocalizationPackage::FirstEnabledLanguage() const {
    for (LanguageSource* source : Sources())
        for (const auto& language : source->languages)
            if (language.enabled) return language.name;
    return {};
}

void LocalizationPackage::SetLanguageAndCode(std::string language, std::string code, bool rememberLanguage,
                                             bool force) {
    // Compared before the moves below, which empty the arguments.
    const bool changed = language != currentLanguage || code != currentLanguageCode;
    currentLanguage = std::move(language);
    currentLanguageCode = std::move(code);
    if (rememberLanguage) rememberedLanguage = currentLanguage;
    // If only the code changed, the texts are visited but skip rewriting unless forced, as they
    // compare the language name and term.
    if (changed || force) LocalizeAll(force);
}

bool LocalizationPackage::SetLanguageFromCode(std::string_view code, bool rememberLanguage, bool force) {
    std::string language = GetLanguageFromCode(code, true);
    if (language.empty()) language = GetLanguageFromCode(code, false);
    if (language.empty()) return false;
    // The stored code is the matched language's, not the requested one: asking for "en-AU" when
    // only en-US is offered stores "en-US".
    std::string languageCode = GetLanguageCode(language);
    SetLanguageAndCode(std::move(language), std::move(languageCode), rememberLanguage, force);
    return true;
}

bool LocalizationPackage::TryGetTranslation(std::string_view term, std::string& out) const {
    // Sources without a text for the current language are passed over; `out` is left untouched
    // when none has one.
    for (LanguageSource* source : Sources())
        if (auto text = source->GetTranslation(term, currentLanguage)) {
            out = std::move(*text);
            return true;
        }
    return false;
}

void LocalizationPackage::LocalizeAll(bool force) {
    // The texts are collected before any is localised; inactive or disabled ones are skipped.
    std::vector<Localize*> texts;
    world->FindObjectsOfType<Localize>(texts);
    for (Localize* text : texts)
        if (text->IsActiveAndEnabled()) text->OnLocalize(force);
}

std::string LocalizationPackage::DeviceLanguageCode() const {
    std::string code = world->GetApplication().deviceLocale;
    std::replace(code.begin(), code.end(), '_', '-');
    return code;
}

const std::string& LocalizationPackage::SystemLanguage() const { return world->GetApplication().systemLanguage; }

}  // namespace Engine
