#pragma once
// Implemented by a component that answers a click on the object.
#include "engine/ui/IEventSystemHandler.h"

namespace Engine {

class PointerEventData;

class IPointerClickHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

}  // namespace Engine
