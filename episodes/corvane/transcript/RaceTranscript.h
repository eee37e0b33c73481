#pragma once
// Writes the car level's story into a headless run's transcript: the race beginning and ending, each
// boost, each ram and gun kill with the multiplier it counted. It reads the level's state each frame,
// so a replay of a run prints what the run printed.
#include "engine/core/Component.h"

namespace Corvane::Transcript {

class RaceTranscript final : public Engine::Component {
public:
    RaceTranscript() = default;

    void Tick() override;

private:
    struct State {
        bool started = false;
        bool over = false;
        bool boosting = false;
        int ramKills = 0;
        int gunKills = 0;
    };

    Engine::RunState<State> last;
};

}  // namespace Corvane::Transcript
