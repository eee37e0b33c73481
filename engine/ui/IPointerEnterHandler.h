#pragma once
// Implemented by a component that answers the pointer coming onto the object.
#include "engine/ui/IEventSystemHandler.h"

namespace Engine {

class PointerEventData;

class IPointerEnterHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerEnter(PointerEventData& eventData) = 0;
};

}  // namespace Engine
