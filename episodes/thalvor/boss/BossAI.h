#pragma once
// The boss's behaviour: its phases, goals and escape. What the level's managers call on it so far:
// the pause handler switches it off and on and starts its update loop again on resume.
#include "engine/core/Component.h"

namespace Thalvor::Boss {

class BossAI : public Engine::Component {
public:
    // Starts a new update loop (play resumes).
    void StartUpdateLoop();

    int UpdateLoopsStarted() const { return updateLoopsStarted; }

private:
    int updateLoopsStarted = 0;
};

}  // namespace Thalvor::Boss
