#pragma once
// Routes named animation events to event lists: AnimationEventCall(id) fires, in list order, every
// entry whose EventID is exactly `id` (case-sensitive).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"

namespace Common {

class AnimationEvent : public Engine::Component {
public:
    struct FinishedEvent {
        std::string EventID;
        Engine::BindableEvent<> Event;
    };

    AnimationEvent() = default;

    std::vector<FinishedEvent> events;

    void AnimationEventCall(std::string_view inboundEventID);
};

}  // namespace Common
