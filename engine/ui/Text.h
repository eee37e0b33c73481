#pragma once
// A user-interface text. Localised texts are set through it by the localisation package.
// Animatable as "Text" with "color.r/g/b/a".
#include <string>

#include "engine/animation/IAnimatable.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace Engine {

class Text : public Component, public IAnimatable {
public:
    std::string text;
    Color color = Color::Black();
    int fontSize = 14;
    bool raycastTarget = true;

    std::string_view AnimatableType() const override { return "Text"; }
    bool SetAnimatedFloat(std::string_view property, float value) override;
    std::optional<float> GetAnimatedFloat(std::string_view property) const override;
};

}  // namespace Engine
