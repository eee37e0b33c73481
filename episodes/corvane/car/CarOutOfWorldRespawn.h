#pragma once
// A catch volume below or beside the track: the player's car entering it is put back at
// respawnPosition behind a 0.3 s fade of the black screen. With useDirection it acts only on a car
// driving against the volume's forward direction, and the black screen is the scene's
// CarRespawnBlackScreen.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Engine {
class Collider;
class GameObject;
class Image;
class Timeline;
}  // namespace Engine

namespace Corvane::Car {

class CarRespawnBlackScreen;
class CarRespawnPosition;
class CarUserControl;

class CarOutOfWorldRespawn : public Engine::Component {
public:
    CarOutOfWorldRespawn() = default;

    Engine::Ref<CarRespawnPosition> respawnPosition;
    Engine::Ref<Engine::Image> blackScreen;
    bool useDirection = false;

    Engine::Image* BlackScreen() const { return blackScreen.Get(); }

    void OnCreate() override;
    void OnVolumeEnter(Engine::Collider& other) override;

private:
    Engine::Routine Respawn(Engine::Handle<Engine::GameObject> car);

    Engine::RunState<Engine::Handle<CarUserControl>> playerUserController;
    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;
    Engine::RunState<Engine::Handle<CarRespawnBlackScreen>> carRespawnBlackScreen;
};

}  // namespace Corvane::Car
