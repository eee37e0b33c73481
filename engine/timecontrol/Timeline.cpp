/*
 * Finds the clock a timeline runs on and reads game time through its scale. The scale queries and
 * the keeper's AdvanceTime go through FindClock, which hands back the clock it kept or asks
 * LookUpClock for one.
 */
#include "engine/timecontrol/Timeline.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/timecontrol/GlobalClock.h"
#include "engine/timecontrol/LocalClock.h"
#include "engine/timecontrol/Timekeeper.h"

namespace Engine {

const Clock* Timeline::FindClock() const {
    if (!keeper) keeper = &GetWorld().GetSubsystem<Timekeeper>();
    // Keys changing hands do not concern a local clock, so a constant stands in for the
    // generation; the kept clock then lasts until it dies or ForgetClock runs.
    const std::uint64_t generation = mode == TimelineMode::Local ? 0 : keeper->Generation();
    if (foundGeneration == generation)
        if (const Clock* kept = found.Get()) return kept;
    Clock* clock = LookUpClock();
    // None found is looked for again next time: a clock may come.
    found = Handle<Clock>(clock);
    foundGeneration = clock ? generation : NoGeneration;
    return clock;
}

Clock* Timeline::LookUpClock() const {
    Clock* clock = nullptr;
    if (mode == TimelineMode::Local) {
        clock = GetComponent<LocalClock>();
    } else {
        // Relies on FindClock having set keeper before the call.
        clock = keeper->GetClock(globalClockKey);
    }
    // The search repeats while the clock is missing, but the error is logged once, until the mode
    // or key is set again.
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

void Timeline::AdvanceTime(double scaledDelta, std::uint64_t pass) {
    const Clock* clock = FindClock();
    // Takes the scale the clock kept for this pass, which spares another walk up its parents.
    time += scaledDelta * static_cast<double>(clock ? clock->PassTimeScale(pass) : 1.0f);
}

}  // namespace Engine
