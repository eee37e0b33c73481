#pragma once
// Something in the level the player's shots can act on besides the enemies: a projectile that hits
// one calls its OnHit with the shot's damage.
#include "engine/core/Component.h"

namespace Halvek {

class HalvekInteractableObject : public Engine::Component {
public:
    virtual void OnHit(int hitValue) = 0;
    virtual void TaskComplete() = 0;

protected:
    int maxHealth = 0;
    int currentHealth = 0;
};

}  // namespace Halvek
