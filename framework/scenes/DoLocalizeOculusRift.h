#pragma once
// The term adjuster of a build for this headset: a term ending in another headset's name gets this
// one's instead, then the text is localised.
#include <cstddef>
#include <string_view>

#include "framework/scenes/DoLocalize.h"

namespace QuorvexVR::Application::Scenes::LocalizationSetup {

class DoLocalizeOculusRift final : public DoLocalize {
public:
    static constexpr std::string_view HtcVive = "HtcVive";
    static constexpr std::size_t HtcViveLength = 7;
    static constexpr std::string_view Oculus = "OculusRift";
    void Apply(Engine::Localize& localize) override;
};

}  // namespace QuorvexVR::Application::Scenes::LocalizationSetup
