#pragma once
// The term adjuster used by the scene set-up: it localises a text as it is. The headsets' own adjusters
// (DoLocalizeGoogleDaydream, DoLocalizeOculusRift) first turn a term written for another headset into
// the same term for the headset this build runs on.
#include <cstddef>
#include <string_view>

namespace Engine {
class Localize;
}

namespace QuorvexVR::Application::Scenes::LocalizationSetup {

class DoLocalize {
public:
    virtual ~DoLocalize() = default;
    virtual void Apply(Engine::Localize& localize);

    // Only a term longer than the ending and ending with it (ordinal) has the ending replaced.
    static void TestForTargetHeadsetLocalization(Engine::Localize& localizeObject, std::string_view postfixToCheckFor,
                                                 std::size_t lengthOfPostfixToCheckFor, std::string_view termToChangeTo);
};

}  // namespace QuorvexVR::Application::Scenes::LocalizationSetup
