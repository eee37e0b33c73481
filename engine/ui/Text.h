#pragma once
// A user-interface text. Localised texts are set through it by the localisation package.
// Animatable as "Text" with "color.r/g/b/a".
#include <string>

#include "engine/animation/IAnimatable.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class Text : public Graphic, public IAnimatable {
public:
    Text() : Graphic(Color::Black()) {}

    std::string text;
    int fontSize = 14;

    std::string_view AnimatableType() const override { return "Text"; }
    int AnimatedChannel(std::string_view property) const override;
    void SetAnimatedChannel(int channel, float value) override;
    float GetAnimatedChannel(int channel) const override;
};

}  // namespace Engine
