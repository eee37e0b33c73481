#pragma once
// A user-interface button: a click raises onClick while the button is interactable.
#include "engine/core/BindableEvent.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Button : public Selectable {
public:
    Button() = default;

    BindableEvent<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace Engine
