/*
 * Ties the preferences to the application's pause and destroy events and to the current world's
 * store, so saving, checking and deleting need a current world.
 */
#include "framework/save/PreferencesManager.h"

#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"
#include "framework/app/ApplicationManager.h"

namespace QuorvexVR::Application::Preferences {

void PreferencesManager::OnAwake(ApplicationManager& application) {
    BaseManager::OnAwake(application);
    KeepSubscription(application.DoOnDestroy.Subscribe(Engine::Delegate<>::Bind<&PreferencesManager::DoOnDestroy>(this)));
    KeepSubscription(
        application.ApplicationPause.Subscribe(Engine::Delegate<bool>::Bind<&PreferencesManager::SavePreferences>(this)));
}

void PreferencesManager::DoOnDestroy() { EndSubscriptions(); }

void PreferencesManager::SavePreferences(bool pauseStatus) {
    // A status of false means the application resumes, and nothing is written then.
    if (pauseStatus) Save();
}

bool PreferencesManager::Save() { return Engine::World::Current()->GetPreferences().Save(); }

bool PreferencesManager::HasPreference(const std::string& name) const {
    // Lower-cased as in GetPreference, so both reach the same key.
    return Engine::World::Current()->GetPreferences().HasKey(Preference::KeyFor(Lower(name)));
}

void PreferencesManager::DeleteAll() { Engine::World::Current()->GetPreferences().DeleteAll(); }

std::string PreferencesManager::Lower(const std::string& text) {
    std::string lower = text;
    // Changes only ASCII letters, so a key does not depend on the locale and the bytes of other
    // UTF-8 characters stay intact.
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return lower;
}

}  // namespace QuorvexVR::Application::Preferences
