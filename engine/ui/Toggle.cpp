/*
 * Stores the state before raising its event, so listeners already read the new one.
 */
#include "engine/ui/Toggle.h"

namespace Engine {

void Toggle::SetIsOn(bool value) {
    if (value == isOn) return;
    isOn = value;
    onValueChanged.Invoke(isOn);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn);
}

}  // namespace Engine
