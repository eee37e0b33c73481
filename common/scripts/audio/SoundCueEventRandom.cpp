/*
 * StartRandom launches a routine that picks an entry, plays its cue and waits, round after round,
 * until StopRandom, teardown or an emptied list ends it. The handle activeProcess shows whether
 * one is running, so the stop and the routine's own end both clear it.
 */
#include "common/scripts/audio/SoundCueEventRandom.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace Common::Scripts::Audio {

bool SoundCueEventRandom::ReportEmpty() {
    if (!soundCueEvents.empty()) return false;
    if (!reportedEmpty)
        Engine::Log::ErrorFormat("{0} on {1} has no sound cue events to pick from; it plays nothing.", TypeName(), Name());
    reportedEmpty = true;
    return true;
}

void SoundCueEventRandom::StartRandom() {
    waitTime = delay;
    if (activeProcess.IsRunning()) return;
    if (ReportEmpty()) return;
    activeProcess = StartRoutine(RandomRoutine());
}

void SoundCueEventRandom::StopRandom() {
    activeProcess.Stop();
    activeProcess = {};
}

void SoundCueEventRandom::OnTeardown() { StopRandom(); }

Engine::Routine SoundCueEventRandom::RandomRoutine() {
    // The list is scene content and may be emptied while this runs.
    while (!ReportEmpty()) {
        currentEvent = Engine::Random::Range(0, static_cast<int>(soundCueEvents.size()));
        // The reference is used only before the wait and fetched anew each round, since the list
        // may change during the wait.
        const AudioEvent& entry = soundCueEvents[static_cast<std::size_t>(currentEvent)];
        if (SoundCueEvent* cue = entry.audioevent.Get()) cue->Play(entry.eventName);
        co_await Engine::WaitForSeconds{waitTime};
    }
    activeProcess = {};
}

}  // namespace Common::Scripts::Audio
