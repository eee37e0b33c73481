#pragma once
// One preference: its full store key "{company}.{product}.{lower-cased name}" and its value kind. The
// value itself, cached from the store when the preference was created, is its TypedPreference<T>'s
// (the names Preference and Preference<T> cannot share one name in C++).
#include <string>
#include <utility>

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

}  // namespace QuorvexVR::Application::Preferences
