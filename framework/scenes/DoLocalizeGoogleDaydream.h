#pragma once
// The term adjuster of a build for this headset: a term ending in another headset's name gets this
// one's instead, then the text is localised.
#include <cstddef>
#include <string_view>

#include "framework/scenes/DoLocalize.h"

namespace QuorvexVR::Application::Scenes::LocalizationSetup {

class DoLocalizeGoogleDaydream final : public DoLocalize {
public:
    static constexpr std::string_view SamsungGearVr = "SamsungGearVr";
    static constexpr std::size_t SamsungGearVrLength = 13;
    static constexpr std::string_view GoogleDaydream = "GoogleDaydream";
    void Apply(Engine::Localize& localize) override;
};

}  // namespace QuorvexVR::Application::Scenes::LocalizationSetup
