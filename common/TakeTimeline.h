#pragma once
// How the shared layer's timed components find their clock: the first timeline on the component's own
// object or its parents. Each component says how a missing one is reported when it looks.
//
// A component that found none keeps running without its timed update (it skips it every frame) rather
// than reading a clock that is not there; the scene is at fault and the log says where.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/timecontrol/Timeline.h"

namespace Common {

enum class MissingTimeline {
    Silent,  // nothing at the look-up; the component reports on its first skipped update
    Plain,   // "Missing timeline"
    Named,   // "Missing timeline on {object}"
};

Engine::Timeline* TakeTimeline(const Engine::Component& owner, MissingTimeline report);

// The message for a missing timeline on `owner`'s object.
void ReportMissingTimeline(const Engine::Component& owner, MissingTimeline report);

// For a component that took its timeline silently: the timeline, or none after saying "Missing timeline
// on {object}" the first time (`reported` remembers it).
const Engine::Timeline* TimelineOrReportOnce(const Engine::Handle<Engine::Timeline>& timeline,
                                             const Engine::Component& owner, bool& reported);

}  // namespace Common
