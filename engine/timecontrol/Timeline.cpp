#include "engine/timecontrol/Timeline.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/timecontrol/GlobalClock.h"
#include "engine/timecontrol/LocalClock.h"
#include "engine/timecontrol/Timekeeper.h"

namespace Engine {

const Clock* Timeline::FindClock() const {
    const Clock* clock = nullptr;
    if (mode == TimelineMode::Local) {
        clock = GetComponent<LocalClock>();
    } else {
        clock = GetWorld().GetSubsystem<Timekeeper>().GetClock(globalClockKey);
    }
    if (!clock && !reportedMissing) {
        reportedMissing = true;
        if (mode == TimelineMode::Local)
            Log::ErrorFormat("Missing local clock for the timeline on {0}", Name());
        else
            Log::ErrorFormat("Missing global clock '{0}' for the timeline on {1}", globalClockKey, Name());
    }
    return clock;
}

float Timeline::TimeScale() const {
    const Clock* clock = FindClock();
    return clock ? clock->TimeScale() : 1.0f;
}

double Timeline::DeltaTime() const { return GetWorld().GetTime().deltaTime * static_cast<double>(TimeScale()); }

double Timeline::FixedDeltaTime() const {
    return GetWorld().GetTime().fixedDeltaTime * static_cast<double>(TimeScale());
}

void Timeline::OnCreate() { GetWorld().GetSubsystem<Timekeeper>().Register(*this); }

void Timeline::AdvanceTime(double scaledDelta) { time += scaledDelta * static_cast<double>(TimeScale()); }

}  // namespace Engine
