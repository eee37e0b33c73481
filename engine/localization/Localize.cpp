/*
 * Writes a term's translation into the Text component on the same object, remembering the language
 * and term last written so that unforced calls can skip repeat work.
 */
#include "engine/localization/Localize.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/localization/LocalizationPackage.h"
#include "engine/ui/Text.h"

namespace Engine {

void Localize::SetTerm(std::string value) {
    term = std::move(value);
    // Without a translation for the new term, the old text stays on display.
    OnLocalize(true);
}

bool Localize::OnLocalize(bool force) {
    LocalizationPackage& package = GetWorld().GetSubsystem<LocalizationPackage>();
    const std::string& language = package.CurrentLanguage();
    if (!force && localizedLanguage == language && localizedTerm == term) return false;
    std::string translation;
    if (term.empty() || !package.TryGetTranslation(term, translation)) return false;
    Text* text = GetComponent<Text>();
    if (!text) return false;
    text->text = std::move(translation);
    // Recorded only after a successful write, so a failed attempt is tried again on the next call.
    localizedLanguage = language;
    localizedTerm = term;
    return true;
}

void Localize::OnActivate() { OnLocalize(false); }

}  // namespace Engine
