#pragma once
// The headset families the framework knows; the simulated platform names the one in use
// (GoogleDaydream unless set).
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

}  // namespace QuorvexVR::Application
