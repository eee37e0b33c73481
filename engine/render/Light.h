#pragma once
// A light source. Headless it lights nothing; tests read its settings.
#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"

namespace Engine {

enum class LightType { Spot, Directional, Point };

class Light : public Component {
public:
    Light() = default;

    LightType type = LightType::Point;
    Color color = Color::White();
    float range = 10.0f;
    float intensity = 1.0f;
};

}  // namespace Engine
