/*
 * Looks up a component's timeline and logs its absence, either at the look-up or once on a later
 * frame.
 */
#include "common/TakeTimeline.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Common {

void ReportMissingTimeline(const Engine::Component& owner, MissingTimeline report) {
    // Only Plain omits the object's name, so Silent passed here would still log.
    if (report == MissingTimeline::Plain)
        Engine::Log::Error("Missing timeline");
    else
        Engine::Log::Error("Missing timeline on " + owner.Name());
}

Engine::Timeline* TakeTimeline(const Engine::Component& owner, MissingTimeline report) {
    Engine::Timeline* timeline = owner.GetComponentInParent<Engine::Timeline>(true);
    if (!timeline && report != MissingTimeline::Silent) ReportMissingTimeline(owner, report);
    return timeline;
}

const Engine::Timeline* TimelineOrReportOnce(const Engine::Handle<Engine::Timeline>& timeline,
                                             const Engine::Component& owner, bool& reported) {
    const Engine::Timeline* clock = timeline.Get();
    // The flag belongs to the caller and is never cleared here, so later misses stay quiet until
    // the caller resets it.
    if (!clock && !reported) {
        reported = true;
        ReportMissingTimeline(owner, MissingTimeline::Named);
    }
    return clock;
}

}  // namespace Common
