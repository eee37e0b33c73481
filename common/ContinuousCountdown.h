#pragma once
// A list of timed events whose clock runs only while the voice bus "[OSK]" is silent: a voice line
// playing on it holds the countdown, so hints never talk over the hub's or a briefing's voices.
#include <vector>

#include "common/TimedEvent.h"
#include "engine/audio/AudioMiddleware.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineSlot.h"

namespace Common {

class ContinuousCountdown : public Engine::Component {
public:
    static constexpr const char* VoiceBusName = "[OSK]";

    bool loop = false;
    bool onStart = false;

    // Restarts from the first entry; an empty list logs "Event list is null or empty".
    void StartCountdown();
    void StopCountdown();

    const Engine::RoutineHandle& ActiveCountdownProcess() const { return activeCountdownProcess.Handle(); }
    void SetActiveCountdownProcess(Engine::RoutineHandle value) { activeCountdownProcess.Set(std::move(value)); }
    std::vector<TimedEvent>& TimedEvents() { return timedEvents; }
    // Looked up on first use; none (logged once, and the countdown runs as if it were silent) when the
    // sound bank has no such bus.
    Engine::AudioBus* OskwinGroupBus();

    void OnBegin() override;

private:
    Engine::Routine Countdown();
    bool VoicesSilent();

    std::vector<TimedEvent> timedEvents;
    Engine::RoutineSlot activeCountdownProcess;
    Engine::AudioBus* oskwinGroupBus = nullptr;
    bool busLookedUp = false;
};

}  // namespace Common
