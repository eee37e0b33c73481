#pragma once
// Writes the arena match's story into a headless run's transcript: each wave cleared, each dash,
// each killing blow and what struck it, each enemy killed, each area attack, the goddess form coming
// and going, and how the match ended and why. (The match's own score log and the end-of-level menu
// write the score.) It follows the game's events and the score's counters, so a replay of a run
// prints what the run printed.
#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace Orthelle::Transcript {

class ArenaTranscript final : public Engine::Component {
public:
    ArenaTranscript() = default;

    void OnBegin() override;
    void Tick() override;
    void OnTeardown() override;

private:
    struct Counts {
        int killed = 0, bySword = 0, byShield = 0, bySwordDash = 0, byShieldDash = 0, blasts = 0;
    };

    Engine::Subscription dashStarted, formTaken, formEnded, wave;
    // The counters of the match being followed; none between matches.
    Engine::RunState<bool> following;
    Engine::RunState<Counts> last;
    Engine::RunState<bool> over;
};

}  // namespace Orthelle::Transcript
