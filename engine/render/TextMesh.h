#pragma once
// Text drawn as a mesh in the 3D scene (not on a canvas). Headless: its string and colour.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace Engine {

class TextMesh : public Component {
public:
    TextMesh() = default;

    std::string text;
    Color color = Color::White();
};

}  // namespace Engine
