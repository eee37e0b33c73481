#pragma once
// The record every user-interface event carries: the event system it belongs to and whether a
// handler has used it up.
#include "engine/core/Ref.h"

namespace Engine {

class EventSystem;
class BaseInputModule;

class BaseEventData {
public:
    explicit BaseEventData(EventSystem* eventSystem);
    virtual ~BaseEventData() = default;

    bool Used() const { return used; }
    void Use() { used = true; }
    virtual void Reset() { used = false; }

    EventSystem* GetEventSystem() const { return eventSystem.Get(); }
    BaseInputModule* CurrentInputModule() const;

private:
    Ref<EventSystem> eventSystem;
    bool used = false;
};

}  // namespace Engine
