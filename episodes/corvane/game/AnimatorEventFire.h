#pragma once
// Relays the level's animation events to the scene: the player's win and loss (bound to the game
// manager's Win and Lose) and the carrier's moments.
#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"

namespace Corvane::Game {

class AnimatorEventFire : public Engine::Component {
public:
    AnimatorEventFire() = default;

    Engine::BindableEvent<> playerWinFire;
    Engine::BindableEvent<> playerLoseFire;
    Engine::BindableEvent<> carrierLiftoffFire;
    Engine::BindableEvent<> carrierDamagedFire;
    Engine::BindableEvent<> carrierEscapingFire;
    Engine::BindableEvent<> carrierCrash;

    void PlayerWin() { playerWinFire.Invoke(); }
    void PlayerLose() { playerLoseFire.Invoke(); }
    void CarrierLiftoff() { carrierLiftoffFire.Invoke(); }
    void CarrierDamaged() { carrierDamagedFire.Invoke(); }
    void CarrierCrashed() { carrierCrash.Invoke(); }
    void CarrierEscaped() { carrierEscapingFire.Invoke(); }

    bool CallNamed(std::string_view name) override;
};

}  // namespace Corvane::Game
