#pragma once
// The "color.r" ... "color.a" animatable channels shared by images and texts: channels `first` to
// `first` + 3 of the component.
#include <string_view>

#include "engine/animation/IAnimatable.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace Engine {

inline int ColorChannel(std::string_view property, int first) {
    if (property == "color.r") return first;
    if (property == "color.g") return first + 1;
    if (property == "color.b") return first + 2;
    if (property == "color.a") return first + 3;
    return IAnimatable::NoChannel;
}

// The component of `color` that channel `index` (0 to 3, from the first colour channel) stands for.
inline float& ColorComponent(Color& color, int index) {
    switch (index) {
        case 0: return color.r;
        case 1: return color.g;
        case 2: return color.b;
        default: return color.a;
    }
}

inline float ColorComponent(const Color& color, int index) { return ColorComponent(const_cast<Color&>(color), index); }

}  // namespace Engine
