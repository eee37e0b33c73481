#pragma once
// Typed preferences over the engine's key-value store. A preference is created by the first request
// for its name in a run, with that request's default; later requests get the same object whatever
// default they pass. Every set writes through to the store at once; the store is flushed to disk when
// the application is paused.
#include <map>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Log.h"
#include "framework/app/BaseManager.h"
#include "framework/save/Preference.h"
#include "framework/save/TypedPreference.h"

namespace QuorvexVR::Application::Preferences {

class PreferencesManager final : public BaseManager {
public:
    void OnAwake(ApplicationManager& applicationManager) override;

    // The shared preference object for `name` (case-insensitive). std::bad_cast when the name was
    // first requested with another value type; std::invalid_argument for an unsupported type.
    template <class T>
    TypedPreference<T>& GetPreference(const std::string& name, const T& defaultValue) {
        std::string key = Lower(name);
        auto it = preferences.find(key);
        if (it == preferences.end())
            it = preferences.emplace(key, std::make_unique<TypedPreference<T>>(key, defaultValue)).first;
        auto* typed = dynamic_cast<TypedPreference<T>*>(it->second.get());
        if (!typed) throw std::bad_cast();
        return *typed;
    }
    // Plain text literals ask for a text preference.
    TypedPreference<std::string>& GetPreference(const std::string& name, const char* defaultValue) {
        return GetPreference<std::string>(name, std::string(defaultValue ? defaultValue : ""));
    }

    // Whether the store holds a value for `name` (case-insensitive), without creating its object.
    bool HasPreference(const std::string& name) const;

    // Flushes the store when the application is paused.
    void SavePreferences(bool pauseStatus);
    // False (the store logs why) when the preference file was not written.
    bool Save();
    // Deletes every key of the store; the cached objects keep their values.
    void DeleteAll();

private:
    void DoOnDestroy();
    static std::string Lower(const std::string& text);

    std::map<std::string, std::unique_ptr<Preference>> preferences;
};

}  // namespace QuorvexVR::Application::Preferences
