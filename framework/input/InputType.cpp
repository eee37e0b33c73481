/*
 * Runs a control's per-frame action while it is active; construction seeds that action, so it has
 * a handler from the start.
 */
#include "framework/input/InputType.h"

namespace QuorvexVR::Application::Input {

namespace {
void DoNothing() {}
}  // namespace

InputType::InputType(Providers::Provider& provider, bool active) : provider(&provider), inputActive(active) {
    OnUpdateAction += DefaultAction();
}

void InputType::OnUpdate() {
    if (inputActive) OnUpdateAction.Raise();
}

Engine::Delegate<> InputType::DefaultAction() { return Engine::Delegate<>::Bind<&DoNothing>(); }

}  // namespace QuorvexVR::Application::Input
