/*
 * Plain focus values in one record, which the shared model template wraps with an on/off switch
 * and a write count.
 */
#pragma once
// The depth of field of a screen-effect profile.
#include "engine/render/PostProcessingModel.h"

namespace Engine {

enum class DepthOfFieldKernelSize { Small, Medium, Large, VeryLarge };

struct DepthOfFieldSettings {
    float focusDistance = 10.0f;
    float aperture = 5.6f;
    float focalLength = 50.0f;
    bool useCameraFov = false;
    DepthOfFieldKernelSize kernelSize = DepthOfFieldKernelSize::Medium;

    // Fields compare exactly, so a NaN makes a record unequal even to itself.
    bool operator==(const DepthOfFieldSettings&) const = default;
};

class DepthOfFieldModel : public PostProcessingModel<DepthOfFieldSettings> {
public:
    using KernelSize = DepthOfFieldKernelSize;
};

}  // namespace Engine
