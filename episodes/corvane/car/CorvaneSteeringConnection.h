#pragma once
// The line that shows the player's steering between two objects.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"

namespace Engine {
class LineRenderer;
}  // namespace Engine

namespace Corvane::Car {

class CorvaneSteeringConnection : public Engine::Component {
public:
    CorvaneSteeringConnection() = default;

    Engine::Ref<Engine::GameObject> a, b;

    void OnCreate() override;
    void Tick() override;

private:
    Engine::RunState<Engine::Handle<Engine::LineRenderer>> lineRenderer;
};

}  // namespace Corvane::Car
