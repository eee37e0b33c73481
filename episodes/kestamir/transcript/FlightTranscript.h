#pragma once
// Writes the flying level's story into a headless run's transcript: play beginning and ending, each
// boost, each kill with its damage type and multiplier, and each escape. It reads the episode's state
// each frame, so a replay of a run prints what the run printed.
#include <cstddef>

#include "engine/core/Component.h"

namespace Kestamir::Transcript {

class FlightTranscript final : public Engine::Component {
public:
    FlightTranscript() = default;

    void Tick() override;

private:
    struct State {
        bool following = false;
        bool started = false;
        bool over = false;
        bool boosting = false;
        std::size_t kills = 0;
        std::size_t escapes = 0;
    };

    Engine::RunState<State> last;
};

}  // namespace Kestamir::Transcript
