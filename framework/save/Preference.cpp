/*
 * Joins company, product and preference name with dots into a store key; callers must lower-case
 * the name first.
 */
#include "framework/save/Preference.h"

#include <fmt/format.h>

#include "engine/core/Application.h"

namespace QuorvexVR::Application::Preferences {

std::string Preference::KeyFor(const std::string& lowerCasedName) {
    return fmt::format("{0}.{1}.{2}", Engine::Application::CompanyName(), Engine::Application::ProductName(),
                       lowerCasedName);
}

}  // namespace QuorvexVR::Application::Preferences
