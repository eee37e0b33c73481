#pragma once
// Base of the user-interface controls a pointer clicks (buttons, toggles): whether the control
// takes clicks at all. A control takes a click only while it is interactable and every canvas group
// above it lets its elements take input.
#include "engine/core/Component.h"
#include "engine/ui/IPointerClickHandler.h"

namespace Engine {

class Selectable : public Component, public IPointerClickHandler {
public:
    bool interactable = true;

    bool IsInteractable() const;

protected:
    Selectable() = default;
};

}  // namespace Engine
