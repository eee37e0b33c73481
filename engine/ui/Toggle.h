#pragma once
// A user-interface toggle: an on/off state that a click flips while the toggle is interactable.
// Every change of the state raises onValueChanged with the new state, whoever made it.
#include "engine/core/BindableEvent.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class Toggle : public Selectable {
public:
    Toggle() = default;

    BindableEvent<bool> onValueChanged;

    bool IsOn() const { return isOn; }
    // Raises onValueChanged when the state changes.
    void SetIsOn(bool value);

    void OnPointerClick(PointerEventData& eventData) override;

    // The state a new toggle starts with (scene content); changes after creation go through SetIsOn.
    bool isOn = false;
};

}  // namespace Engine
