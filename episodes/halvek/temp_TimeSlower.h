#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {
class GlobalClock;
}  // namespace Engine

namespace QuorvexVR::Application::Game {
class GameManager;
}

namespace Halvek {

// Holds the level clock at `levelTime` while its object is on.
class temp_TimeSlower : public Engine::Component {
public:
    Engine::Ref<QuorvexVR::Application::Game::GameManager> gameManager;
    Engine::Ref<Engine::GlobalClock> clock;
    float levelTime = 1.0f;

    void OnActivate() override;
    void Tick() override;
};

}  // namespace Halvek
