#pragma once
// The headset families the framework knows; the simulated platform names the one in use
// (GoogleDaydream unless set).
#include <optional>
#include <string_view>

namespace QuorvexVR::Application {

enum class TargetHeadset {
    GoogleCardboard = 0,
    GoogleDaydream = 1,
    SamsungGearVr = 2,
    HtcVive = 3,
    OculusRift = 4,
    SonyPs4 = 5,
    MicrosoftHololens = 6,
    KRIV = 7,
};

// The family a name stands for (the enumerator's own name, exactly); none for any other text.
inline std::optional<TargetHeadset> TargetHeadsetNamed(std::string_view name) {
    struct Named {
        std::string_view name;
        TargetHeadset headset;
    };
    static constexpr Named Families[] = {
        {"GoogleCardboard", TargetHeadset::GoogleCardboard}, {"GoogleDaydream", TargetHeadset::GoogleDaydream},
        {"SamsungGearVr", TargetHeadset::SamsungGearVr},     {"HtcVive", TargetHeadset::HtcVive},
        {"OculusRift", TargetHeadset::OculusRift},           {"SonyPs4", TargetHeadset::SonyPs4},
        {"MicrosoftHololens", TargetHeadset::MicrosoftHololens}, {"KRIV", TargetHeadset::KRIV},
    };
    for (const Named& family : Families)
        if (name == family.name) return family.headset;
    return std::nullopt;
}

}  // namespace QuorvexVR::Application
