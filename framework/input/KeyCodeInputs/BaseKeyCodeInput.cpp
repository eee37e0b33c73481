/*
 * Turns a key-down query into the Pressed event; the constructor hands CheckKeyPressed to Pressed
 * as the poll to run.
 */
#include "framework/input/KeyCodeInputs/BaseKeyCodeInput.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace QuorvexVR::Application::Input::KeyCodeInputs {

BaseKeyCodeInput::BaseKeyCodeInput(Providers::Provider& provider, Engine::KeyCode keyCode)
    : InputType(provider, true), keyCode(keyCode), Pressed(*this, Engine::Delegate<>::Bind<&BaseKeyCodeInput::CheckKeyPressed>(this)) {}

void BaseKeyCodeInput::CheckKeyPressed() {
    // A control built with None logs this on each poll and does not raise Pressed.
    if (keyCode == Engine::KeyCode::None) {
        Engine::Log::Error("Key can't be set to none.");
        return;
    }
    if (Engine::Input::GetKeyDown(keyCode)) Pressed.Raise();
}

}  // namespace QuorvexVR::Application::Input::KeyCodeInputs
