#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ColorProperty.h"

namespace Engine {

void Image::SetFillAmount(float value) {
    if (!std::isfinite(value)) return;
    fillAmount = std::clamp(value, 0.0f, 1.0f);
}

bool Image::SetAnimatedFloat(std::string_view property, float value) {
    if (property == "fillAmount") {
        SetFillAmount(value);
        return true;
    }
    return SetColorChannel(color, property, value);
}

std::optional<float> Image::GetAnimatedFloat(std::string_view property) const {
    if (property == "fillAmount") return fillAmount;
    return GetColorChannel(color, property);
}

}  // namespace Engine
