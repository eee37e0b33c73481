#pragma once
// The boss's movement along the track's path, ahead of the player. What the level's managers call on
// it so far: the countdown starts it moving, and the pause handler switches it off and on.
#include "engine/core/Component.h"

namespace Thalvor::Boss {

class BossMovement : public Engine::Component {
public:
    // The countdown has started: from here on the boss moves.
    void CountdownBegan();

    bool GameHasBegun() const { return gameHasBegun; }

private:
    bool gameHasBegun = false;
};

}  // namespace Thalvor::Boss
