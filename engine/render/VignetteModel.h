#pragma once
// The vignette of a screen-effect profile.
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/render/PostProcessingModel.h"
#include "engine/render/Texture.h"

namespace Engine {

// Classic: a darkened rim shaped by intensity, smoothness and roundness. Masked: a texture mask laid
// over the view at the given opacity.
enum class VignetteMode { Classic, Masked };

struct VignetteSettings {
    VignetteMode mode = VignetteMode::Classic;
    Color color = Color::Black();
    Vector2 center{0.5f, 0.5f};
    float intensity = 0.45f;
    float smoothness = 0.2f;
    float roundness = 1.0f;
    TexturePtr mask;
    float opacity = 1.0f;
    bool rounded = false;

    bool operator==(const VignetteSettings&) const = default;
};

class VignetteModel : public PostProcessingModel<VignetteSettings> {
public:
    using Mode = VignetteMode;
};

}  // namespace Engine
