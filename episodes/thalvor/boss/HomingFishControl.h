#pragma once
// A homing rocket fish. What the player's parts call on it so far: the trident kills it, scored as
// shot down by the player.
#include "engine/core/Component.h"

namespace Thalvor::Boss {

class HomingFishControl : public Engine::Component {
public:
    // Ends the fish; `damagePlayer` false scores it as hit by the player.
    virtual void Kill(bool damagePlayer);

    int Kills() const { return kills; }

private:
    int kills = 0;
};

}  // namespace Thalvor::Boss
