/*
 * Limits the fill amount and maps animatable property names to the channel numbers by which values
 * are set and read.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/ColorProperty.h"

namespace Engine {

void Image::SetFillAmount(float value) {
    // NaN would pass through std::clamp unchanged, so non-finite values leave the old amount.
    if (!std::isfinite(value)) return;
    fillAmount = std::clamp(value, 0.0f, 1.0f);
}

namespace {

// Channel 0 is the fill amount, 1 to 4 the colour.
constexpr int FillChannel = 0;
constexpr int FirstColorChannel = 1;

}  // namespace

int Image::AnimatedChannel(std::string_view property) const {
    if (property == "fillAmount") return FillChannel;
    // "color.b" gives 1 + 2 = 3; the accessors subtract 1 again and reach component 2, blue.
    return ColorChannel(property, FirstColorChannel);
}

void Image::SetAnimatedChannel(int channel, float value) {
    if (channel == FillChannel) SetFillAmount(value);
    else ColorComponent(color, channel - FirstColorChannel) = value;
}

float Image::GetAnimatedChannel(int channel) const {
    return channel == FillChannel ? fillAmount : ColorComponent(color, channel - FirstColorChannel);
}

}  // namespace Engine
