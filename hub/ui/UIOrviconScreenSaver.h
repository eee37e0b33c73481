#pragma once
// The console's screen saver: a panel that bounces diagonally inside ±maxBounds of its local x and y.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace Varnhold::UI {

class UIOrviconScreenSaver : public Engine::Component {
public:
    Engine::Vector2 maxBounds{1.0f, 1.0f};
    float speed = 1.0f;
    Engine::Vector2 moveVector{0.0f, 0.0f};

    void OnCreate() override { moveVector = Engine::Vector2(speed, speed); }
    void LateTick() override;
};

}  // namespace Varnhold::UI
