#pragma once
// Bound to an animation event: a bridge collision counted at once (without the manager's own
// one-second guard and chain reset).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Corvane {

class CorvaneGameManager;

class ScoreAnimEvent : public Engine::Component {
public:
    ScoreAnimEvent() = default;

    Engine::Ref<CorvaneGameManager> GameManager;

    void OnCreate() override;
    void IncrementScoreBridgeCollision();
    bool CallNamed(std::string_view name) override;
};

}  // namespace Corvane
