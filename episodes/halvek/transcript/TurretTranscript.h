#pragma once
// Writes the turret level's story into a headless run's transcript: play beginning and ending, each
// arm starting and stopping fire, raising its shield and taking a weapon, the hits the player takes,
// and the shots blocked and dodged. It reads the episode's state each frame, so a replay of a run
// prints what the run printed.
#include "engine/core/Component.h"

namespace Halvek::Transcript {

class TurretTranscript final : public Engine::Component {
public:
    TurretTranscript() = default;

    void Tick() override;

private:
    struct ArmState {
        bool firing = false;
        bool shield = false;
        int weapon = 0;
    };
    struct State {
        bool following = false;
        bool started = false;
        bool over = false;
        int hitPoints = 0;
        int blocks = 0;
        int dodges = 0;
        ArmState right, left;
    };

    Engine::RunState<State> last;
};

}  // namespace Halvek::Transcript
