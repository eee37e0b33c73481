#pragma once
// The running episode's instruction picture on its briefing page: the normal-controls picture while
// the toggle is off, the inverted-controls one while it is on.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/ui/Toggle.h"

namespace Common::UI::Loading {

class ToggleZephranInstructions : public Engine::Component {
public:
    Engine::Handle<Engine::GameObject> instruction;
    Engine::Handle<Engine::GameObject> instructionInverted;
    Engine::Handle<Engine::Toggle> toggle;

    // Bound to the toggle in the scene; needs all three fields.
    void ToggleAnimation();

    void OnBegin() override { ToggleAnimation(); }
    bool CallNamed(std::string_view name) override;
};

}  // namespace Common::UI::Loading
