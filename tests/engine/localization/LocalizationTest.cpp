/*
 * Checks how the languages and terms of a source in the world reach the shared
 * LocalizationPackage, and how the package's current language reaches text on screen. The fixture
 * fills one source before each test, and the tests then query or switch the language through
 * LocalizationPackage::Get(). A Localize component writes the translation of its term into the
 * Text on the same object. Other tests cover a source's removal and the form of the device locale.
 */
#include <gtest/gtest.h>

#include "engine/localization/LanguageSource.h"
#include "engine/localization/LocalizationPackage.h"
#include "engine/localization/Localize.h"
#include "engine/ui/Text.h"
#include "tests/engine/support/EngineFixture.h"

using namespace EngineTest;
using Engine::LocalizationPackage;

namespace {

// Offers four languages, with German switched off by the last argument. The translations of a term
// stand in the order the languages were added, so the empty fourth entry leaves Spanish without a
// text for "Loading".
class LocalizationTest : public WorldTest {
protected:
    LocalizationTest() {
        source = &world.CreateGameObject("Languages").AddComponent<Engine::LanguageSource>();
        source->AddLanguage("English (United States)", "en-US");
        source->AddLanguage("French", "fr");
        source->AddLanguage("German", "de", false);
        source->AddLanguage("Spanish", "es-ES");
        source->AddTerm("Loading", {"Loading", "Chargement", "Laden", ""});
    }
    Engine::LanguageSource* source = nullptr;
};

// One code with the language name expected from an exact match and from a match that may ignore
// the region. An empty name means no language was found.
struct CodeCase {
    const char* code;
    const char* exact;
    const char* withoutRegion;
};

// Case is ignored, and the region may be missing on either side: "fr-CA" finds "fr", and "es"
// finds "es-ES".
TEST_F(LocalizationTest, LanguageByCodeMatchesExactlyThenWithoutTheRegion) {
    const CodeCase cases[] = {
        {"en-US", "English (United States)", "English (United States)"},
        {"EN-us", "English (United States)", "English (United States)"},
        {"en-GB", "", "English (United States)"},
        {"fr", "French", "French"},
        {"fr-CA", "", "French"},
        {"es", "", "Spanish"},
        {"de-DE", "", ""},  // offered but disabled
        {"pt-BR", "", ""},
        {"", "", ""},
    };
    LocalizationPackage& package = LocalizationPackage::Get();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(package.GetLanguageFromCode(c.code, true), c.exact);
        EXPECT_EQ(package.GetLanguageFromCode(c.code, false), c.withoutRegion);
    }
}

TEST_F(LocalizationTest, SettingByCodeTakesTheLanguagesOwnCodeAndUnknownCodesChangeNothing) {
    LocalizationPackage& package = LocalizationPackage::Get();
    EXPECT_TRUE(package.SetLanguageFromCode("fr-CA", false));
    EXPECT_EQ(package.CurrentLanguage(), "French");
    // The current code is the one the source gave for French, not the "fr-CA" that was asked for.
    EXPECT_EQ(package.CurrentLanguageCode(), "fr");
    EXPECT_EQ(package.RememberedLanguage(), "");
    // A code without a match returns false and leaves French current.
    EXPECT_FALSE(package.SetLanguageFromCode("pt-BR"));
    EXPECT_EQ(package.CurrentLanguage(), "French");
    EXPECT_EQ(package.FirstEnabledLanguage(), "English (United States)");
}

TEST_F(LocalizationTest, LocalisedTextFollowsTheLanguageAndKeepsItsTextWithoutATranslation) {
    Engine::GameObject& label = world.CreateGameObject("Label");
    auto& text = label.AddComponent<Engine::Text>();
    text.text = "placeholder";
    auto& localize = label.AddComponent<Engine::Localize>("Loading");
    LocalizationPackage& package = LocalizationPackage::Get();

    package.SetLanguageAndCode("French", "fr", false, false);
    EXPECT_EQ(text.text, "Chargement");
    package.SetLanguageAndCode("Spanish", "es-ES", false, false);  // empty translation
    EXPECT_EQ(text.text, "Chargement");

    package.SetLanguageAndCode("French", "fr", false, false);
    EXPECT_EQ(text.text, "Chargement");
    // The edit shows whether the text is written again; without it the label would read
    // "Chargement" either way.
    text.text = "edited";
    package.LocalizeAll(false);  // already French: left alone
    EXPECT_EQ(text.text, "edited");
    package.LocalizeAll(true);
    EXPECT_EQ(text.text, "Chargement");

    localize.SetTerm("Unknown");
    EXPECT_EQ(localize.Term(), "Unknown");
    EXPECT_EQ(text.text, "Chargement");
    // With no translation for the term, the call reports false and the text stays as it was.
    EXPECT_FALSE(localize.ForceLocalize());
}

TEST_F(LocalizationTest, SourceLeavesThePackageWhenDestroyedButNotWhenMovedUnderAnotherObject) {
    Engine::GameObject& holder = world.CreateGameObject("Application");
    source->GetGameObject().SetParent(&holder, false);
    // Reparenting must neither drop the source nor register it a second time.
    EXPECT_EQ(LocalizationPackage::Get().Sources().size(), 1u);
    world.Destroy(source->GetGameObject());
    // The package is checked only after a frame has run since Destroy.
    world.Step();
    EXPECT_TRUE(LocalizationPackage::Get().Sources().empty());
    EXPECT_EQ(LocalizationPackage::Get().GetLanguageFromCode("fr"), "");
}

// The hyphen puts the locale in the form the sources use for their codes, so "fr-CA" can be
// matched to French as above.
TEST_F(LocalizationTest, DeviceLocaleReadsWithAHyphen) {
    world.GetApplication().deviceLocale = "fr_CA";
    EXPECT_EQ(LocalizationPackage::Get().DeviceLanguageCode(), "fr-CA");
}

}  // namespace
