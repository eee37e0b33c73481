#pragma once
// The car level's points for machine-gun kills, counted when the scene calls it by name.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace Corvane {
class CorvaneGameManager;
}

namespace Corvane::Car::Scoring {

class BaseMinigunKills : public Engine::Component {
public:
    BaseMinigunKills() = default;

    void OnCreate() override;
    void IncrementMachineGunKills();
    bool CallNamed(std::string_view name) override;

private:
    Engine::RunState<Engine::Handle<CorvaneGameManager>> corvaneGameManager;
};

}  // namespace Corvane::Car::Scoring
