#pragma once
// A user-interface image: a colour, a fill amount for radial or bar fills, and whether pointer
// raycasts hit it (see Graphic). Animatable as "Image" with "fillAmount" and "color.r/g/b/a".
#include "engine/animation/IAnimatable.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/ui/Graphic.h"

namespace Engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };

class Image : public Graphic, public IAnimatable {
public:
    Image() : Graphic(Color::White()) {}

    ImageType type = ImageType::Simple;
    std::string sprite;

    float FillAmount() const { return fillAmount; }
    void SetFillAmount(float value);  // kept in [0, 1]

    std::string_view AnimatableType() const override { return "Image"; }
    int AnimatedChannel(std::string_view property) const override;
    void SetAnimatedChannel(int channel, float value) override;
    float GetAnimatedChannel(int channel) const override;

private:
    float fillAmount = 1.0f;
};

}  // namespace Engine
