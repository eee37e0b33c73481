#pragma once
// A volume that moves a car entering it to respawnPosition in the same step, then shows the black
// screen at once and fades it out after 0.3 s of the timeline.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class Collider;
class Image;
class Timeline;
}  // namespace Engine

namespace Corvane::Car {

class CarController;
class CarRespawnPosition;

class ChangePlayerPosition : public Engine::Component {
public:
    ChangePlayerPosition() = default;

    Engine::Ref<CarRespawnPosition> respawnPosition;
    Engine::Ref<Engine::Image> blackScreen;

    void OnCreate() override;
    void OnVolumeEnter(Engine::Collider& other) override;

private:
    Engine::Routine Fade();

    Engine::RunState<Engine::Handle<CarController>> carController;
    Engine::RunState<Engine::Handle<Engine::Collider>> carCollider;
    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;
};

}  // namespace Corvane::Car
