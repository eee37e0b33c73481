#pragma once
// Per-headset branding images; configuration only, no behaviour depends on them.
#include <string>
#include <vector>

#include "framework/app/BaseManager.h"

namespace QuorvexVR::Application::Branding {

// Textures are named by their asset names here.
class BrandingData {
public:
    virtual ~BrandingData() = default;
    std::string controllerImage;
    std::vector<std::string> loadingScreenImages;
    const std::string& ControllerImage() const { return controllerImage; }
    const std::vector<std::string>& LoadingScreenImages() const { return loadingScreenImages; }
};

class DayDreamBrandingData final : public BrandingData {};

struct BrandingDatas {
    DayDreamBrandingData dayDream;
};

class BrandingManager final : public BaseManager {
public:
    BrandingDatas brandingDatas;
};

}  // namespace QuorvexVR::Application::Branding
