#pragma once
// The world's user-interface bookkeeping: the enabled event systems (the first is the current one)
// and the enabled raycasters, each in the order they were enabled. Components enter on activation
// and leave on deactivation, so the lists never hold a component that is gone.
#include <vector>

#include "engine/core/Subsystem.h"

namespace Engine {

class BaseRaycaster;
class EventSystem;
class World;

class UIRegistry final : public Subsystem {
public:
    explicit UIRegistry(World&) {}

    void Add(EventSystem& system);
    void Remove(EventSystem& system);
    EventSystem* CurrentEventSystem() const { return eventSystems.empty() ? nullptr : eventSystems.front(); }

    void Add(BaseRaycaster& raycaster);
    void Remove(BaseRaycaster& raycaster);
    const std::vector<BaseRaycaster*>& Raycasters() const { return raycasters; }

private:
    std::vector<EventSystem*> eventSystems;
    std::vector<BaseRaycaster*> raycasters;
};

}  // namespace Engine
