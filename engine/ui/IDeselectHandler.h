#pragma once
// Implemented by a component that answers the object ceasing to be the selected one.
#include "engine/ui/IEventSystemHandler.h"

namespace Engine {

class BaseEventData;

class IDeselectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnDeselect(BaseEventData& eventData) = 0;
};

}  // namespace Engine
