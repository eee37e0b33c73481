#pragma once
// One preference: its full store key "{company}.{product}.{lower-cased name}", its value kind and the
// value cached from the store when it was created. (The names Preference and
// Preference<T> cannot share one name in C++; the typed one is TypedPreference<T>.)
#include <string>
#include <type_traits>

#include <fmt/format.h>

namespace QuorvexVR::Application::Preferences {

class Preference {
public:
    enum class PreferenceType { String = 0, Int = 1, Float = 2, Bool = 3 };

    virtual ~Preference() = default;

    const std::string& Name() const { return name; }
    PreferenceType Type() const { return type; }

    // The full store key of a preference name.
    static std::string KeyFor(const std::string& lowerCasedName);

protected:
    Preference(std::string name, PreferenceType type) : name(std::move(name)), type(type) {}

    std::string name;
    PreferenceType type;
};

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
