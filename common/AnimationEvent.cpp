/*
 * Invokes the entries whose EventID equals the inbound one, in list order.
 */
#include "common/AnimationEvent.h"

#include "engine/core/GameObject.h"

namespace Common {

void AnimationEvent::AnimationEventCall(std::string_view inboundEventID) {
    // A copy, so a handler may change `events` during the loop.
    const std::vector<FinishedEvent> entries = events;
    for (const FinishedEvent& entry : entries)
        if (entry.EventID == inboundEventID) entry.Event.Invoke();
}

}  // namespace Common
