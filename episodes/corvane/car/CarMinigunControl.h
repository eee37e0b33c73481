#pragma once
// Turns the machine gun with the player's head: about the vertical axis only, by the head camera's
// yaw, every physics step, and holds it still while the game is paused.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"

namespace Engine {
class Camera;
}
namespace Corvane {
class CorvaneGameManager;
}

namespace Corvane::Car {

class CarMinigunControl : public Engine::Component {
public:
    CarMinigunControl() = default;

    Engine::Ref<CorvaneGameManager> corvaneGameManager;

    void PhysicsTick() override;

private:
    Engine::RunState<Engine::Handle<Engine::Camera>> mainCamera;
};

}  // namespace Corvane::Car
