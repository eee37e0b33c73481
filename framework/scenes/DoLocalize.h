#pragma once
// Headset term adjusters used by the scene set-up: a term written for one headset is turned into the
// same term for the headset this build runs on, then the text is localised.
#include <string>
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

class DoLocalizeGoogleDaydream final : public DoLocalize {
public:
    static constexpr std::string_view SamsungGearVr = "SamsungGearVr";
    static constexpr std::size_t SamsungGearVrLength = 13;
    static constexpr std::string_view GoogleDaydream = "GoogleDaydream";
    void Apply(Engine::Localize& localize) override;
};

class DoLocalizeOculusRift final : public DoLocalize {
public:
    static constexpr std::string_view HtcVive = "HtcVive";
    static constexpr std::size_t HtcViveLength = 7;
    static constexpr std::string_view Oculus = "OculusRift";
    void Apply(Engine::Localize& localize) override;
};

}  // namespace QuorvexVR::Application::Scenes::LocalizationSetup
