#pragma once
#include "engine/core/BindableEvent.h"

namespace Common {

// One entry of a countdown list: raised `Time` seconds after the entry before it.
struct TimedEvent {
    float Time = 0.0f;
    Engine::BindableEvent<> Event;
};

}  // namespace Common
