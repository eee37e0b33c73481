/*
 * Shows one of two instruction objects to match a toggle, at begin and on each ToggleAnimation
 * call.
 */
#include "common/ui/loading/ToggleZephranInstructions.h"

namespace Common::UI::Loading {

void ToggleZephranInstructions::ToggleAnimation() {
    Engine::GameObject* normal = instruction.Get();
    Engine::GameObject* inverted = instructionInverted.Get();
    Engine::Toggle* control = toggle.Get();
    // Checked together before either object changes, so a missing one cannot leave both pictures
    // showing.
    if (!normal || !inverted || !control) return;
    normal->SetActive(!control->IsOn());
    inverted->SetActive(control->IsOn());
}

bool ToggleZephranInstructions::CallNamed(std::string_view name) {
    if (name == "ToggleAnimation") {
        ToggleAnimation();
        return true;
    }
    return Component::CallNamed(name);
}

}  // namespace Common::UI::Loading
