#pragma once
// Implemented by a component that answers the pointer leaving the object.
#include "engine/ui/IEventSystemHandler.h"

namespace Engine {

class PointerEventData;

class IPointerExitHandler : public virtual IEventSystemHandler {
public:
    virtual void OnPointerExit(PointerEventData& eventData) = 0;
};

}  // namespace Engine
