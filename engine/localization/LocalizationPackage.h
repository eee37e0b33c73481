#pragma once
// The localisation package of a world: the registered language sources, the current language and
// code, and refreshing the localised texts. The device locale comes from the application state
// ("en_US" reads as "en-US").
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Subsystem.h"

namespace Engine {

class Component;
class LanguageSource;

class LocalizationPackage : public Subsystem {
public:
    explicit LocalizationPackage(World& world) : world(&world) {}

    static LocalizationPackage& Get();

    void AddSource(LanguageSource& source);
    void RemoveSource(LanguageSource& source);
    // Registered sources that still exist, in registration order.
    std::vector<LanguageSource*> Sources() const;

    // The name of the enabled language with this code over every source ("" when none); see
    // LanguageSource::GetLanguageIndexFromCode for the matching.
    std::string GetLanguageFromCode(std::string_view code, bool exactMatch = true) const;
    // The code of the named language ("" when none).
    std::string GetLanguageCode(std::string_view languageName) const;
    // The first enabled language of the sources ("" when none).
    std::string FirstEnabledLanguage() const;

    const std::string& CurrentLanguage() const { return currentLanguage; }
    const std::string& CurrentLanguageCode() const { return currentLanguageCode; }
    // Sets language and code. `rememberLanguage` records the choice as the player's own; a change of
    // language (or `force`) refreshes the active localised texts, `force` making each rewrite itself.
    void SetLanguageAndCode(std::string language, std::string code, bool rememberLanguage = true, bool force = false);
    // By code: the exact code first, then the language without its region. False when neither
    // matches (nothing changes).
    bool SetLanguageFromCode(std::string_view code, bool rememberLanguage = true, bool force = false);
    const std::string& RememberedLanguage() const { return rememberedLanguage; }

    // The translation of `term` in the current language, from the first source that has one.
    bool TryGetTranslation(std::string_view term, std::string& out) const;
    // Every active localised text localises; with `force` each rewrites even if already current.
    void LocalizeAll(bool force);

    // The device's language code ("_" turned into "-") and the system language name.
    std::string DeviceLanguageCode() const;
    const std::string& SystemLanguage() const;

    // The component whose routines the package runs its own on.
    void SetRoutineRunner(Component* runner) { routineRunner.Reset(runner); }
    Component* RoutineRunner() const { return routineRunner.Get(); }

private:
    World* world;
    std::vector<Handle<LanguageSource>> sources;
    std::string currentLanguage;
    std::string currentLanguageCode;
    std::string rememberedLanguage;
    Handle<Component> routineRunner;
};

}  // namespace Engine
