#pragma once
// Raises its event a set number of seconds of engine time after each StartDelay; StopDelay cancels
// every call still pending.
#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"

namespace Corvane::Game {

class EventDelay : public Engine::Component {
public:
    static constexpr const char* DelayedCallName = "DelayedEvent";

    EventDelay() = default;

    Engine::BindableEvent<> timedEvent;
    float delay = 1.0f;

    void StartDelay() { Invoke(DelayedCallName, delay); }
    void StopDelay() { CancelInvoke(DelayedCallName); }
    void DelayedEvent() { timedEvent.Invoke(); }

    bool CallNamed(std::string_view name) override;
};

}  // namespace Corvane::Game
