#pragma once
// The car level's game manager. What the track and the boost gauge read of it: the player's driving
// component (whose object is the player's car), the pause state of the framework's base, and the
// boost hook; its life-cycle steps, track timer and scoring come with the level.
#include "engine/core/Ref.h"
#include "episodes/corvane/car/CarUserControl.h"
#include "framework/game/GameManager.h"

namespace Corvane {

class CorvaneGameManager : public QuorvexVR::Application::Game::GameManager {
public:
    CorvaneGameManager() = default;

    // The player's driving component.
    Engine::Ref<Car::CarUserControl> CarUserControl;

    // A hook for the scene's own use when a boost is applied; it does nothing itself.
    void HooksBoost() {}
};

}  // namespace Corvane
