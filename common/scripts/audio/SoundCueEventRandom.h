#pragma once
// Fires a random one of several cues, then waits `delay` seconds of engine time, for as long as it
// runs. At most one routine runs; StartRandom while it runs only changes the wait from the next one.
#include <vector>

#include "common/scripts/audio/AudioEvent.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace Common::Scripts::Audio {

class SoundCueEventRandom : public Engine::Component {
public:
    std::vector<AudioEvent> soundCueEvents;
    float delay = 0.0f;
    // The index of the entry fired last, -1 before the first.
    int currentEvent = -1;
    float waitTime = 0.0f;

    // With no entries to pick from, logs once and starts nothing.
    void StartRandom();
    void StopRandom();
    bool IsRunning() const { return activeProcess.IsRunning(); }

    void OnTeardown() override;

private:
    Engine::Routine RandomRoutine();
    bool ReportEmpty();

    Engine::RoutineHandle activeProcess;
    bool reportedEmpty = false;
};

}  // namespace Common::Scripts::Audio
