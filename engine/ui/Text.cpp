/*
 * Turns animated property names into channel numbers, through which single components of the
 * text's colour are read and written.
 */
#include "engine/ui/Text.h"

#include "engine/ui/ColorProperty.h"

namespace Engine {

int Text::AnimatedChannel(std::string_view property) const { return ColorChannel(property, 0); }

void Text::SetAnimatedChannel(int channel, float value) { ColorComponent(color, channel) = value; }

float Text::GetAnimatedChannel(int channel) const { return ColorComponent(color, channel); }

}  // namespace Engine
