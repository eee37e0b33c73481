#pragma once
// A localisable text: holds a term and writes its translation in the current language into the Text
// on the same object. It localises when it becomes active, when the language changes, and when
// forced; a term with no translation leaves the text as it is.
#include <string>

#include "engine/core/Component.h"

namespace Engine {

class Localize : public Component {
public:
    Localize() = default;
    explicit Localize(std::string term) : term(std::move(term)) {}

    const std::string& Term() const { return term; }
    // Sets the term and localises at once.
    void SetTerm(std::string value);
    // Writes the translation; without `force` nothing happens when this language is already shown.
    // True when a translation was written.
    bool OnLocalize(bool force = false);
    bool ForceLocalize() { return OnLocalize(true); }
    const std::string& LocalizedLanguage() const { return localizedLanguage; }

    void OnActivate() override;

private:
    std::string term;
    // What it last showed; a copy shows nothing yet.
    RunState<std::string> localizedLanguage;
    RunState<std::string> localizedTerm;
};

}  // namespace Engine
