#pragma once
// A preference of one value type (text, whole number, number or flag) and the value cached from the
// store when it was created; every set writes through to the store.
#include <string>
#include <type_traits>

#include "framework/save/Preference.h"

namespace QuorvexVR::Application::Preferences {

template <class T>
class TypedPreference final : public Preference {
    static_assert(std::is_same_v<T, std::string> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                      std::is_same_v<T, bool>,
                  "Template type should only be string, int, float, or bool");

public:
    TypedPreference(const std::string& key, const T& defaultValue);

    const T& Value() const { return currentValue; }
    // Caches the value and writes it to the store at once; every set writes.
    void SetValue(const T& value);
    // Deletes the key from the store; the cached value stays for the rest of the run.
    void Reset();

private:
    static PreferenceType TypeOf();
    T currentValue;
};

extern template class TypedPreference<std::string>;
extern template class TypedPreference<int>;
extern template class TypedPreference<float>;
extern template class TypedPreference<bool>;

}  // namespace QuorvexVR::Application::Preferences
