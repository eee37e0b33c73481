#pragma once
// Makes a car's wheel look as if it turns: every frame the wheel's texture offset is its timeline's
// time times the scroll rate times the car's speed (mph), recomputed from the absolute time, so a
// change of speed moves the texture at once.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Math.h"
#include "engine/render/Material.h"

namespace Engine {
class Timeline;
}

namespace Corvane::Car {
class CarController;
}

namespace Corvane::Car::Wheels {

class WheelRotation : public Engine::Component {
public:
    WheelRotation() = default;

    Engine::Ref<CarController> carController;
    int materialIndex = 1;
    Engine::Vector2 scrollSpeed{0.0f};

    void OnCreate() override;
    void Tick() override;
    // Takes the renderer's material instances again, and every half second of the timeline after
    // that while the object stays active.
    void ResetMaterials();
    Engine::Routine DelayEnumerator();

private:
    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;
    Engine::RunState<std::vector<Engine::MaterialPtr>> materials;
};

}  // namespace Corvane::Car::Wheels
