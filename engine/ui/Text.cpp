#include "engine/ui/Text.h"

#include "engine/ui/ColorProperty.h"

namespace Engine {

bool Text::SetAnimatedFloat(std::string_view property, float value) { return SetColorChannel(color, property, value); }

std::optional<float> Text::GetAnimatedFloat(std::string_view property) const { return GetColorChannel(color, property); }

}  // namespace Engine
