#pragma once
// Scrolls a wheel's texture at a fixed rate on the engine's time, for a wheel without a car.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"

namespace Corvane::Car::Wheels {

class WheelRotationBoss : public Engine::Component {
public:
    WheelRotationBoss() = default;

    int materialIndex = 1;
    Engine::Vector2 scrollSpeed{0.0f};

    void OnCreate() override;
    void Tick() override;

private:
    Engine::RunState<std::vector<Engine::MaterialPtr>> materials;
};

}  // namespace Corvane::Car::Wheels
