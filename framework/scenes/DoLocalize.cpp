/*
 * Forces a text to localise and offers the ending swap that derived adjusters run beforehand.
 */
#include "framework/scenes/DoLocalize.h"

#include <string>

#include "engine/localization/Localize.h"

namespace QuorvexVR::Application::Scenes::LocalizationSetup {

void DoLocalize::Apply(Engine::Localize& localize) { localize.ForceLocalize(); }

void DoLocalize::TestForTargetHeadsetLocalization(Engine::Localize& localizeObject, std::string_view postfixToCheckFor,
                                                  std::size_t lengthOfPostfixToCheckFor,
                                                  std::string_view termToChangeTo) {
    const std::string term = localizeObject.Term();
    // Keeps the subtraction in the next comparison from wrapping below zero; a term equal to the
    // ending is left alone too.
    if (term.size() <= postfixToCheckFor.size()) return;
    if (term.compare(term.size() - postfixToCheckFor.size(), postfixToCheckFor.size(), postfixToCheckFor) != 0) return;
    if (lengthOfPostfixToCheckFor > term.size()) return;
    // The cut uses the length passed in, so it must match the ending: "Play/HtcVive" has 12
    // characters, less 7 leaves "Play/", giving "Play/OculusRift".
    localizeObject.SetTerm(term.substr(0, term.size() - lengthOfPostfixToCheckFor) + std::string(termToChangeTo));
}

}  // namespace QuorvexVR::Application::Scenes::LocalizationSetup
