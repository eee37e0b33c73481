#pragma once
// The boss's behaviour: its phases, goals and escape. What the level's other parts use of it so far:
// the pause handler switches it off and on and starts its update loop again on resume, and the
// player's boss-distance indicator measures against its escape distance.
#include "engine/core/Component.h"

namespace Thalvor::Boss {

class BossAI : public Engine::Component {
public:
    // Beyond this distance from the player the boss has got away.
    float escapeDistance = 2000.0f;

    // Starts a new update loop (play resumes).
    void StartUpdateLoop();

    int UpdateLoopsStarted() const { return updateLoopsStarted; }

private:
    int updateLoopsStarted = 0;
};

}  // namespace Thalvor::Boss
