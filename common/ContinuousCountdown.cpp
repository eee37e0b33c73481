#include "common/ContinuousCountdown.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Common {

void ContinuousCountdown::OnBegin() {
    if (onStart) StartCountdown();
}

void ContinuousCountdown::StartCountdown() {
    if (timedEvents.empty()) {
        Engine::Log::Error("Event list is null or empty");
        return;
    }
    SetActiveCountdownProcess(StartRoutine(Countdown()));
}

void ContinuousCountdown::StopCountdown() { activeCountdownProcess.Stop(); }

Engine::AudioBus* ContinuousCountdown::OskwinGroupBus() {
    if (!busLookedUp) {
        busLookedUp = true;
        oskwinGroupBus = GetWorld().GetSubsystem<Engine::AudioMiddleware>().GetBus(VoiceBusName);
        if (!oskwinGroupBus)
            Engine::Log::ErrorFormat("The sound bank has no bus {0}; {1} on {2} counts down without waiting for voices.",
                                     VoiceBusName, TypeName(), Name());
    }
    return oskwinGroupBus;
}

bool ContinuousCountdown::VoicesSilent() {
    Engine::AudioBus* bus = OskwinGroupBus();
    return !bus || bus->ActiveVoices() == 0;
}

Engine::Routine ContinuousCountdown::Countdown() {
    double elapsed = 0.0;
    std::size_t entry = 0;
    while (entry < timedEvents.size()) {
        co_await Engine::EndOfFrame{};
        if (!VoicesSilent()) continue;
        elapsed += GetWorld().GetTime().deltaTime;
        // Frame deltas summed in binary (and float times read as double) miss round times by a hair;
        // that hair is no frame.
        if (entry >= timedEvents.size() || elapsed + 1e-6 < timedEvents[entry].Time) continue;
        // The entry is raised from a copy: a bound handler may change the list.
        const Engine::BindableEvent<> raised = timedEvents[entry].Event;
        ++entry;
        if (entry == timedEvents.size() && loop) entry = 0;
        elapsed = 0.0;
        raised.Invoke();
    }
    activeCountdownProcess.Set({});
}

}  // namespace Common
