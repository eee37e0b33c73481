#pragma once
// A screen-effect profile: the effects a camera's finished image passes through. It is a shared asset
// (shared_ptr): the camera's post-processing behaviour holds it, and anything handed "the camera's
// profile" (the teleport, screen-effect controllers) writes the same one. Headless, nothing is drawn;
// tests read the effects' state.
#include <memory>
#include <string>
#include <utility>

#include "engine/render/ColorGradingModel.h"
#include "engine/render/DepthOfFieldModel.h"
#include "engine/render/VignetteModel.h"

namespace Engine {

class PostProcessingProfile {
public:
    explicit PostProcessingProfile(std::string name = {}) : name(std::move(name)) {}

    std::string name;
    VignetteModel vignette;
    DepthOfFieldModel depthOfField;
    ColorGradingModel colorGrading;
};

using PostProcessingProfilePtr = std::shared_ptr<PostProcessingProfile>;

}  // namespace Engine
