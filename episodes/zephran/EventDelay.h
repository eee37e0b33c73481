#pragma once
// Raises a scene event a delay of engine time after it is asked to; each request schedules one more.
#include "engine/core/BindableEvent.h"
#include "engine/core/Component.h"

namespace Zephran {

class EventDelay : public Engine::Component {
public:
    Engine::BindableEvent<> targetEvent;
    float delay = 1.0f;

    void StartDelay() { Invoke("DelayedEvent", delay); }
    void StopDelay() { CancelInvoke("DelayedEvent"); }
    void DelayedEvent() { targetEvent.Invoke(); }

    bool CallNamed(std::string_view name) override {
        if (name == "DelayedEvent") {
            DelayedEvent();
            return true;
        }
        return Component::CallNamed(name);
    }
};

}  // namespace Zephran
