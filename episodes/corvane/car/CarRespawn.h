#pragma once
// Puts a stuck car back on the road. On an obstacle: a car whose collider stays in contact for more
// than waitTime seconds of the timeline after the contact began is moved to respawnPosition at once.
// As a volume: a car crawling inside it (5 mph or less) is moved after the black screen has faded in
// over 0.3 s, and the screen fades out again.
//
// A car has one such respawn pending at a time, and none starts while the game is paused (its car
// stands still then, and the pause would pile up fades behind the pause menu).
#include <vector>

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

namespace QuorvexVR::Application::Game {
class GameManager;
}

namespace Corvane::Car {

class CarController;
class CarRespawnPosition;
class CarUserControl;

class CarRespawn : public Engine::Component {
public:
    CarRespawn() = default;

    float waitTime = 0.5f;
    Engine::Ref<CarRespawnPosition> respawnPosition;
    Engine::Ref<Engine::Image> blackScreen;

    float LastOkTime() const { return lastOkTime; }
    CarController* Controller() const { return carController.Get(); }
    std::size_t PendingRespawns() const { return pending.size(); }

    void OnCreate() override;
    void OnContactEnter(const Engine::Collision& collision) override;
    void OnContactStay(const Engine::Collision& collision) override;
    void OnVolumeStay(Engine::Collider& other) override;
    void OnDeactivate() override;

private:
    Engine::Routine VolumeRespawn(Engine::Handle<Engine::GameObject> car);
    float TimelineTime() const;
    bool GamePaused() const;

    Engine::RunState<float> lastOkTime{0.0f};
    Engine::RunState<Engine::Handle<CarController>> carController;
    Engine::RunState<Engine::Handle<Engine::Collider>> carCollider;
    Engine::RunState<Engine::Handle<Engine::Timeline>> timeline;
    Engine::RunState<Engine::Handle<CarUserControl>> carUserController;
    Engine::RunState<Engine::Handle<QuorvexVR::Application::Game::GameManager>> gameManager;
    // Cars with a volume respawn under way.
    Engine::RunState<std::vector<Engine::Handle<Engine::GameObject>>> pending;
};

}  // namespace Corvane::Car
