/*
 * Reads a preference from the current world's store once, at construction, and afterwards answers
 * from the cached copy. The store has text, int and float calls, so a flag is kept as an int.
 */
#include "framework/save/TypedPreference.h"

#include "engine/core/PreferenceStore.h"
#include "engine/core/World.h"

namespace QuorvexVR::Application::Preferences {

namespace {
// Needs a current world: the pointer is used unchecked, so preferences cannot be created, set or
// reset before one exists.
Engine::PreferenceStore& Store() { return Engine::World::Current()->GetPreferences(); }
}  // namespace

template <class T>
Preference::PreferenceType TypedPreference<T>::TypeOf() {
    if constexpr (std::is_same_v<T, std::string>) return PreferenceType::String;
    else if constexpr (std::is_same_v<T, int>) return PreferenceType::Int;
    else if constexpr (std::is_same_v<T, float>) return PreferenceType::Float;
    else return PreferenceType::Bool;
}

template <class T>
TypedPreference<T>::TypedPreference(const std::string& key, const T& defaultValue)
    : Preference(KeyFor(key), TypeOf()), currentValue(defaultValue) {
    // The default is only returned for the cache, not written by this code. For a flag only 1
    // reads as true: a stored 2 gives false.
    auto& store = Store();
    if constexpr (std::is_same_v<T, std::string>) currentValue = store.GetString(name, defaultValue);
    else if constexpr (std::is_same_v<T, int>) currentValue = store.GetInt(name, defaultValue);
    else if constexpr (std::is_same_v<T, float>) currentValue = store.GetFloat(name, defaultValue);
    else currentValue = store.GetInt(name, defaultValue ? 1 : 0) == 1;
}

template <class T>
void TypedPreference<T>::SetValue(const T& value) {
    currentValue = value;
    auto& store = Store();
    if constexpr (std::is_same_v<T, std::string>) store.SetString(name, value);
    else if constexpr (std::is_same_v<T, int>) store.SetInt(name, value);
    else if constexpr (std::is_same_v<T, float>) store.SetFloat(name, value);
    else store.SetInt(name, value ? 1 : 0);
}

template <class T>
void TypedPreference<T>::Reset() {
    // The next preference built on this key starts from its own default again.
    Store().DeleteKey(name);
}

// The member bodies live in this file, so a further type needs a line here, an extern line in the
// header and a place in its static_assert.
template class TypedPreference<std::string>;
template class TypedPreference<int>;
template class TypedPreference<float>;
template class TypedPreference<bool>;

}  // namespace QuorvexVR::Application::Preferences
