#pragma once
// Implemented by a component that answers the object becoming the selected one.
#include "engine/ui/IEventSystemHandler.h"

namespace Engine {

class BaseEventData;

class ISelectHandler : public virtual IEventSystemHandler {
public:
    virtual void OnSelect(BaseEventData& eventData) = 0;
};

}  // namespace Engine
